#include "platform/cloud/online_notice.h"
#include "platform/os/end_signals.h"
#include "platform/os/paths.h"
#include "platform/os/programs.h"
#include "platform/runtime/logger.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/core_application.h"
#include "platform/ui/skin/skin.h"
#include "programs/launcher/commands.h"

#include <QIcon>
#include <QMessageBox>

#include <cstdio>
#include <memory>
#include <optional>

namespace {

const char kUsage[] = R"(Usage: narvbox-launcher [/quiet] COMMAND [ARGUMENT...]
   or: narvbox-launcher [/quiet] LINK

Opens the office suite's documents, links and pages for Narvbox, and starts Narvbox itself. The desktop hands it
the suite's links; Narvbox hands it the rest. A command that it does not know does nothing, and says so.

  /narvbox [SWITCH...]  starts Narvbox, or hands the switches to the Narvbox that runs (see narvbox --help)
  /narv FILE, /qvw FILE, /ux FILE, /pdf FILE
                        opens a document, or a link of the suite's cloud documents
  /photo /view FILE     shows a picture
  /velarium PAGE        opens a page of the suite: plugin://pageBrowser?... or plugin://pageCloudDocs?url=...
  /addsyncfolderfromnarvbox [FROM]
                        asks for a folder and syncs it
  /cancelfoldersync /folderpath=FOLDER [/appname=NAME] [/from=SOURCE]
                        stops syncing a folder
  /hidemessagetrayicon  hides the message tray icon
  /showtransmission     shows the transfers in Narvbox
  /openvirtualclouddisk [/startfrom=SOURCE]
                        shows the cloud drive's folder in the file manager
  Run /InstanceId=TOOL LIBRARY [SWITCH...]
                        runs one of the suite's installed tools, such as the diagnostic tool
  /kdesktop [/StartFrom=SOURCE]
                        starts the desktop organiser, when it is installed
  LINK                  a signed link of the suite's schemes, such as zykdrel://...

  /quiet                shows the person no notice of a failure: the exit code and the error stream alone tell
                        how the command went, for a starter that tells the person itself
  -h, --help            shows this text
  -v, --version         shows the version

It ends with 0 when all went well, 1 when the command failed or the option is unknown, 2 when the command is unknown,
malformed or not allowed, and 3 when it is meant for a part of the suite that is not installed.
)";

/// Answers an option such as --help, which only a person at a terminal gives, or returns no code for a command.
std::optional<int> answerOption(const QStringList& arguments)
{
    const QString first = arguments.value(0);
    if (arguments.size() == 1 && (first == "--help" || first == "-h")) {
        std::fputs(kUsage, stdout);
        return EXIT_SUCCESS;
    }
    if (arguments.size() == 1 && (first == "--version" || first == "-v")) {
        std::printf("narvbox-launcher %s\n", NARVBOX_VERSION);
        return EXIT_SUCCESS;
    }
    if (!first.startsWith("--"))
        return std::nullopt;
    std::fprintf(stderr, "narvbox-launcher: unknown option: %s\nTry 'narvbox-launcher --help'.\n",
                 qUtf8Printable(first));
    return EXIT_FAILURE;
}

std::unique_ptr<QCoreApplication> createApplication(int& argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return std::make_unique<QCoreApplication>(argc, argv);
    auto application =
        std::make_unique<KCoreApplication>(argc, argv, "narvbox-launcher", qzr::productName(), qzr::productVersion());
    QGuiApplication::setQuitOnLastWindowClosed(false);
    QGuiApplication::setWindowIcon(QIcon(os::paths::moduleDir() + "/mui/default/icons/narv_cloud_logo.svg"));
    // Its file dialogs are the program's too, and draw its icons.
    dressInAddOnSkin();
    return application;
}

/// Whether the starter tells the person how the command went, which it then reads from the exit code: a leading
/// "/quiet", which is taken off.
bool takeQuiet(QStringList& arguments)
{
    if (arguments.value(0).compare(QLatin1String("/quiet"), Qt::CaseInsensitive) != 0)
        return false;
    arguments.removeFirst();
    return true;
}

/// The launcher is mostly started by a click, with nobody to read its error stream.
void tell(const launcher::Outcome& outcome, bool quiet)
{
    std::fprintf(stderr, "narvbox-launcher: %s\n", qUtf8Printable(outcome.notice));
    KxLoggerLite::writeWarning("launcher", outcome.notice);
    if (quiet || !KCoreApplication::current())
        return;
    if (outcome.notOffered) {
        const std::unique_ptr<QMessageBox> notice(cloud::makeNotOfferedNotice(outcome.name, nullptr));
        notice->exec();
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, "Narvbox", outcome.notice, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace

int main(int argc, char** argv)
{
    // What it starts runs on after it, and must not inherit what its own starter left open.
    os::closeInheritedDescriptors();
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromUtf8(argv[i]);
    if (const std::optional<int> code = answerOption(arguments))
        return *code;
    const bool quiet = takeQuiet(arguments);

    KxLoggerLite::takeQtMessages();
    // Qt sees none of the arguments, since some of its own options load code from a path.
    int programNameOnly = 1;
    const auto application = createApplication(programNameOnly, argv);
    // Ends a notice that nobody reads, as closing it would.
    os::endOnSignals(application.get(), &QCoreApplication::quit);

    const launcher::Outcome outcome = launcher::runCommand(arguments);
    if (outcome.code != launcher::Outcome::Done)
        tell(outcome, quiet);
    qzr::clear();
    return os::endedBySignal() ? EXIT_SUCCESS : outcome.code;
}
