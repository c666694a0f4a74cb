#include "platform/os/end_signals.h"
#include "platform/os/paths.h"
#include "platform/os/programs.h"
#include "platform/runtime/logger.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/core_application.h"
#include "programs/launcher/commands.h"

#include <QIcon>
#include <QMessageBox>

#include <cstdio>
#include <memory>

namespace {

std::unique_ptr<QCoreApplication> createApplication(int& argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return std::make_unique<QCoreApplication>(argc, argv);
    auto application =
        std::make_unique<KCoreApplication>(argc, argv, "narvbox-launcher", qzr::productName(), qzr::productVersion());
    QGuiApplication::setQuitOnLastWindowClosed(false);
    QGuiApplication::setWindowIcon(QIcon(os::paths::moduleDir() + "/mui/default/icons/narv_cloud_logo.svg"));
    return application;
}

/// The launcher is mostly started by a click, with nobody to read its error stream.
void tell(const launcher::Outcome& outcome)
{
    std::fprintf(stderr, "narvbox-launcher: %s\n", qUtf8Printable(outcome.notice));
    KxLoggerLite::writeWarning("launcher", outcome.notice);
    if (!KCoreApplication::current())
        return;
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

    // Qt sees none of the arguments, since some of its own options load code from a path.
    int programNameOnly = 1;
    const auto application = createApplication(programNameOnly, argv);
    // Ends a notice that nobody reads, as closing it would.
    os::endOnSignals(application.get(), &QCoreApplication::quit);

    const launcher::Outcome outcome = launcher::runCommand(arguments);
    if (outcome.code != launcher::Outcome::Done)
        tell(outcome);
    qzr::clear();
    return os::endedBySignal() ? EXIT_SUCCESS : outcome.code;
}
