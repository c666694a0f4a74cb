#include "app/exports.h"

#include "app/application.h"
#include "app/command_dispatch.h"
#include "app/setup.h"
#include "core/core_base.h"
#include "core/ipc.h"
#include "features/conflict/file_conflict_dlg.h"
#include "features/history/guide_dialog.h"
#include "features/history/history_dialog.h"
#include "features/history/restore_dialog.h"
#include "platform/cloud/service_link.h"
#include "platform/os/end_signals.h"
#include "platform/os/named_lock.h"
#include "platform/runtime/app_arguments.h"
#include "platform/runtime/logger.h"
#include "platform/runtime/runtime.h"
#include "platform/web/browser.h"
#include "sharedwindows/api/export_object.h"
#include "sharedwindows/windows/handler.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include <unistd.h>

namespace {

/// The status of a start whose command lacks what it needs, as programs end on a usage error.
constexpr int kIncompleteCommand = 2;

/// Other modules derive from the export class, which nothing of the library's own uses: this keeps it in.
[[gnu::used]] const std::type_info& keepExportClass = typeid(IKNarvBoxExportObjectBase);

/// The add-on's shared dialogs, announced as the library loads so that a module that loads it can show them.
[[gnu::used]] const bool providedSharedWindows = [] {
    KSharedWindowsHandler::provide<KHistoryDialog>(KSharedWindowType::KSharedWindowType_HistoryDlg);
    KSharedWindowsHandler::provide<KFileConflictDlg>(KSharedWindowType::KSharedWindowType_FileConflictDlg);
    KSharedWindowsHandler::provide<KRecoverHistoryVersionDlg>(
        KSharedWindowType::KSharedWindowType_RestroreHistoryVersionDlg);
    KSharedWindowsHandler::provide<NarvBoxHistoryVersionGuideDlg>(
        KSharedWindowType::KSharedWindowType_HistoryVersionGuideDlg);
    // A module shows the pages of these dialogs in its own process, whose application object comes after the library.
    zoreroz::prepareBrowser();
    return true;
}();

/// Whether the application's event loop runs.
bool running = false;

/// Qt ends the process with exit() from inside the event loop when the display goes away, while every window and the
/// browser engine are still there: the destructors that run at exit would take the engine's views down after Qt's own
/// statics have gone, and crash. Such an end keeps what the usual one keeps, and ends the process at once as that does.
void endAtOnceFromTheLoop()
{
    if (!running)
        return;
    KxLoggerLite::writeWarning("narvbox", "its display has gone: it ends at once");
    qzr::clear();
    ::_exit(EXIT_FAILURE);
}

} // namespace

int EntryPoint(std::uintptr_t, std::uintptr_t, const wchar_t* commandLine)
{
    const QString command = commandLine ? QString::fromWCharArray(commandLine) : QString();
    // The rest of the command still goes ahead, as the suite's programs expect of it.
    for (const QString& token : CommandDispatch::notUnderstood(command))
        std::fprintf(stderr, "narvbox: not understood, and passed over: %s\n", qPrintable(token));
    // Nothing of such a command is carried out, here or by the Narvbox that runs.
    if (const QStringList missing = CommandDispatch::incomplete(command); !missing.isEmpty()) {
        for (const QString& sentence : missing)
            std::fprintf(stderr, "narvbox: %s\n", qPrintable(sentence));
        return kIncompleteCommand;
    }
    static os::NamedLock instance("__#_NARVBOX_APP_INSTANCE_KEY_#__");
    if (instance.tryAcquire() == os::NamedLock::Result::HeldByAnother) {
        // Whether the instance that runs took it or not, this process is done with it.
        NarvBoxIpc::transmit(NarvBoxIpc::instance(), narvbox::kActiveWindowKey, command);
        return 0;
    }
    if (CommandDispatch::asksToEnd(command)) {
        instance.release();
        return 0;
    }
    // Its own start takes longest of all that the first page waits for: it runs beside the rest of ours.
    cloud::ServiceLink::startServiceUnlessRunning();

    qzr::init("Corvell", "Zedaze", "6.0", "narvbox");
    KxLoggerLite::takeQtMessages();
    // Qt sees none of the arguments, since some of its own options load code from a path.
    qzr::KAppArguments arguments(QStringList{"narvbox"});
    zoreroz::prepareBrowser();
    auto application = std::make_unique<NarvBoxApplicationIndependentProcesses>(arguments.argc(), arguments.argv());
    os::endOnSignals(application.get(), &QCoreApplication::quit);
    // A start that cannot go ahead, such as a cancelled wait for the browser, is no failure of the program's.
    if (application->run(command)) {
        std::atexit(&endAtOnceFromTheLoop);
        running = true;
        NarvBoxApplicationIndependentProcesses::exec();
        running = false;
    }

    qzr::clear();
    instance.release();
    application.reset();
    // Static destructors would take down objects that the application object's end has left behind. Whether a person
    // quit it or the system asked it to end, it has ended as asked.
    ::_exit(EXIT_SUCCESS);
}

int execNarvBox(QString command)
{
    NarvBoxSetUp* setUp = NarvBoxSetUp::instance();
    QMetaObject::invokeMethod(
        setUp, [setUp, command] { setUp->slot_onCmdMotify(command); }, Qt::QueuedConnection);
    return 0;
}

QString narvboxFeatureVersion()
{
    return QStringLiteral("1.1.0");
}
