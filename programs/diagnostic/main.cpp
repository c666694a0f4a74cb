/*
 * Runs one pass of diagnosis and repair for the asker named by the switches, then reports it three
 * ways: to the log, to standard output and, through the service, to the asker. The switches are
 * read before the application object is made, because they decide whether it must be able to show
 * windows. The diagnosis comes before the question, since the person is asked only when the
 * service answers. What the person said travels with the diagnosis in the final answer, whose
 * delivery alone sets the exit status of such a run.
 */
#include "platform/os/command_switches.h"
#include "platform/os/programs.h"
#include "platform/runtime/logger.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/core_application.h"
#include "programs/diagnostic/diagnosis.h"

#include <QJsonDocument>
#include <QMessageBox>
#include <QPushButton>

#include <cstdio>
#include <memory>

namespace {

const char kUsage[] = R"(Usage: narvbox-diagnostic [/source=SOURCE] [/randomCode=CODE] [SWITCH...]

Looks for what keeps Narvbox's local cloud service from syncing, and repairs what it safely can: it starts the
service again when it does not answer, makes the cache folder when it is missing and makes it writable for its owner
when it is not. A file that bears the cache folder's name is kept: it is moved aside, beside the folder, with
"moved aside" added to its name. It checks that the database can be read and is not held locked, that the disk has
room, and that the sync folders are there. It never removes or changes a person's file.

Narvbox has the launcher run it after sync tasks fail, with these switches:
  /source=SOURCE              who asked
  /feedbackParams=BASE64      the asker's feedback id and title
  /randomCode=CODE            the code that the answer repeats, so that the asker knows it for its own
  /autoRepair=true, /silentStart=true, /skipUac=true|false
                              a repair without asking, as the asker wants it
  /enablePopup=true /popupCheckType=NetworkEnvironment /popupContent=TEXT
                              once the service answers, asks the person TEXT: whether to try the tasks that failed
                              again; the answer says what the person chose

The answer goes to the programs of the service as a notice; the findings are printed as well.

  -h, --help                  shows this text
  -v, --version               shows the version

It ends with 0 when the answer was delivered, and 1 when the service could not be reached.
)";

/// Whether the asker wants the person asked, once the connection to the service has been looked at, whether the
/// tasks that failed on it are to be tried again.
bool asksThePerson(const QMap<QString, QString>& switches)
{
    // Keys are looked up in lower case, though the usage text spells them in mixed case. The check
    // type may come in either case, but "true" must match exactly. Without a text there would be
    // nothing to ask, so an empty one means no question.
    return switches.value("enablepopup") == QLatin1String("true")
           && switches.value("popupchecktype").compare("NetworkEnvironment", Qt::CaseInsensitive) == 0
           && !switches.value("popupcontent").isEmpty();
}

/// The asker's name for itself, after its feedback id.
QString askerTitle(const QMap<QString, QString>& switches)
{
    // The decoded text is split at its first bar, and all that follows is the title: "17|Sync"
    // gives "Sync", and "17|a|b" gives "a|b". A missing switch or a text without a bar gives an
    // empty title, which the product name then replaces.
    const QString title =
        QString::fromUtf8(QByteArray::fromBase64(switches.value("feedbackparams").toLatin1())).section('|', 1);
    return title.isEmpty() ? qzr::productName() : title;
}

/// "ok" when the person wants the tasks tried again, else "cancel".
QString askThePerson(const QString& title, const QString& question)
{
    QMessageBox box(QMessageBox::Question, title, question, QMessageBox::Yes | QMessageBox::No);
    // The question comes from the command line; left to itself, Qt would render text that looks
    // like HTML as markup.
    box.setTextFormat(Qt::PlainText);
    box.button(QMessageBox::Yes)->setText(QObject::tr("Try again"));
    box.button(QMessageBox::No)->setText(QObject::tr("Not now"));
    box.setDefaultButton(QMessageBox::Yes);
    // Closing the box or pressing Escape counts as "Not now", so it gives "cancel" and never
    // starts another try.
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes ? "ok" : "cancel";
}

// Qt keeps the reference to argc, so the caller's variable must outlive the returned object. A
// message box needs the windowed kind; the plain kind also starts where there is no display.
std::unique_ptr<QCoreApplication> createApplication(int& argc, char** argv, bool withWindows)
{
    if (!withWindows)
        return std::make_unique<QCoreApplication>(argc, argv);
    return std::make_unique<KCoreApplication>(argc, argv, "narvbox-diagnostic", qzr::productName(),
                                              qzr::productVersion());
}

} // namespace

int main(int argc, char** argv)
{
    os::closeInheritedDescriptors();
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromUtf8(argv[i]);
    // Empty when there are no arguments, which matches none of the options below, so a bare start
    // runs the diagnosis. Help and version are recognised only in first place, and both end before
    // an application object exists.
    const QString first = arguments.value(0);
    if (first == "--help" || first == "-h") {
        std::fputs(kUsage, stdout);
        return EXIT_SUCCESS;
    }
    if (first == "--version" || first == "-v") {
        std::printf("narvbox-diagnostic %s\n", NARVBOX_VERSION);
        return EXIT_SUCCESS;
    }
    if (first.startsWith("--")) {
        std::fprintf(stderr, "narvbox-diagnostic: unknown option: %s\nTry 'narvbox-diagnostic --help'.\n",
                     qUtf8Printable(first));
        return EXIT_FAILURE;
    }
    const QMap<QString, QString> switches = os::commandSwitches(arguments);
    // Settles both the kind of application and whether a question can follow. Without a display
    // the run goes on unasked and answers "silent".
    const bool asking = asksThePerson(switches) && !qEnvironmentVariableIsEmpty("DISPLAY");
    // Qt sees none of the arguments, since some of its own options load code from a path.
    int programNameOnly = 1;
    const auto application = createApplication(programNameOnly, argv, asking);
    QCoreApplication::setApplicationVersion(NARVBOX_VERSION);
    const diagnostic::Diagnosis diagnosis = diagnostic::diagnose();
    // Compact, so that the findings take a single line in the log and on standard output. The
    // elapsed time is not among them.
    const QByteArray findings = QJsonDocument(QJsonObject{{"source", switches.value("source")},
                                                          {"detected", diagnosis.detected},
                                                          {"repaired", diagnosis.repaired}})
                                    .toJson(QJsonDocument::Compact);
    KxLoggerLite::writeInfo("diagnostic", QString::fromUtf8(findings));
    std::printf("%s\n", findings.constData());
    // Trying again helps only once the service answers; the answer goes through it too.
    const QString accepted = asking && diagnostic::serviceAnswers(diagnosis)
                                 ? askThePerson(askerTitle(switches), switches.value("popupcontent"))
                                 : QString("silent");
    // A fault that was found but not repaired still ends with success as long as the answer was
    // delivered. Delivery is tried even when the service did not answer the diagnosis.
    return diagnostic::answer(switches.value("randomcode"), diagnosis, accepted) ? EXIT_SUCCESS : EXIT_FAILURE;
}
