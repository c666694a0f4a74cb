/*
 * Turns the guide page's calls into actions of the cloud drive or the launcher, and counts the
 * person's choices as usage events. The calls that end the guide emit sigCancel, which the page's
 * script object passes on as a wish to close. Switching the cache's place and opening the drive do
 * not emit it, so the guide stays open behind them. Text from the page reaches the launcher only
 * after addSyncFolderArguments has accepted it.
 */
#include "features/settings/cache_locator_handler.h"

#include "core/core_base.h"
#include "core/helpers/cloud_roots.h"
#include "core/protocol_links.h"
#include "core/request.h"
#include "core/usage_event.h"
#include "platform/os/command_text.h"
#include "platform/runtime/logger.h"
#include "platform/runtime/process.h"
#include "platform/runtime/runtime.h"
#include "web/calls/answers.h"
#include "web/calls/page_call.h"

#include <QWidget>

namespace {

const QString kLauncherSwitch = QStringLiteral("/tessary");
const QString kAddSyncFolderSwitch = QStringLiteral("/addsyncfolderfromnarvbox");

void postAction(const QString& action)
{
    narvbox::postUsageEvent("drive_explorer_guidance", {{action, {}}});
}

} // namespace

// The two switches are defined above this list in the same file, so they are initialised before it
// copies them. Moved below it, they would still be unmade strings at that point.
const QStringList NarvboxCacheLocatorHandler::kDefaultAddSyncFolderCommand{kLauncherSwitch, kAddSyncFolderSwitch,
                                                                           "narvbox_syncfolders"};

QStringList NarvboxCacheLocatorHandler::addSyncFolderArguments(const QString& args)
{
    if (args.trimmed().isEmpty())
        return kDefaultAddSyncFolderCommand;
    // The two fixed switches must come first, with at most one name after them: "/tessary
    // /addsyncfolderfromnarvbox abc" has three parts and passes, but "/abc" in third place is
    // refused, because a leading slash could make it one more switch. An accepted list has at
    // least two entries, so an empty one can stand for a refusal.
    const QStringList arguments = os::splitCommandText(args);
    const bool isCommand = arguments.size() >= 2 && arguments.size() <= 3 && arguments[0] == kLauncherSwitch
                           && arguments[1] == kAddSyncFolderSwitch;
    if (!isCommand || (arguments.size() == 3 && arguments[2].startsWith('/')))
        return {};
    return arguments;
}

void NarvboxCacheLocatorHandler::pageReady(KxWebViewJSContext&)
{
    emit sigPageReady();
}

void NarvboxCacheLocatorHandler::getCurrentSyncPath(KxWebViewJSContext& context)
{
    // The cache lies in the local root itself, which the person chose, rather than in a folder of its own below it:
    // the folder above is the service's, and the settings name the same one.
    PageCall(this, context).answer({{"syncPath", narvbox::NarvBoxHelper::cacheFolder()}});
}

void NarvboxCacheLocatorHandler::switchCachePath(KxWebViewJSContext& context)
{
    const PageCall call(this, context);
    const QString userId = narvbox::isSignedIn() ? narvbox::signedInUserId() : QString();
    if (userId.isEmpty()) {
        call.answer(answers::errorResult("user not login"));
    } else {
        // The page gets its ok before the link is opened, so the answer tells it that someone is
        // signed in, not that the cache has a new place.
        call.answer(answers::okResult());
        const NarvBoxCoreBase* core = NarvBoxCoreBase::instance();
        // The link carries the dialog's window id, or 0 when there is no core or no dialog.
        const QWidget* dialog = core ? core->cacheLocatorDialog() : nullptr;
        const QString link =
            ProtocolLinkHlp::cacheFolderLink(userId, dialog ? quint64(dialog->winId()) : 0, "driveguide");
        ProtocolLinkHlp::openLink(link, "narvbox::NarvboxCacheLocatorHandler::switchCachePath");
    }
    // This stands outside both branches, so a press without a signed-in user is counted too.
    postAction("chanceLocation");
}

void NarvboxCacheLocatorHandler::addLocalSyncFolder(KxWebViewJSContext& context)
{
    const PageCall call(this, context);
    const QStringList arguments = addSyncFolderArguments(call.text("args"));
    if (arguments.isEmpty()) {
        // The page may ask for a sync folder and nothing else of the launcher.
        KxLoggerLite::writeInfo("narvbox", "addLocalSyncFolder: refused the arguments " + call.text("args"));
        return call.answer(answers::invalidParamResult());
    }
    qzr::ksafe::KProcess::StartDetach(qzr::dirs::launchExePath(), arguments);
    call.answer(answers::okResult());
    // A refused command has returned above, which leaves the guide open and "addSync" uncounted.
    emit sigCancel();
    postAction("addSync");
}

void NarvboxCacheLocatorHandler::browseNarvDisk(KxWebViewJSContext&)
{
    // Without the service nothing is sent or counted. The page gets no answer from this call
    // either way.
    if (!narvbox::cloudSvr()) {
        KxLoggerLite::writeInfo("narvbox", "invalid narvbox obj");
        return;
    }
    narv::drel::OpenVirtualCloudDiskArg argument;
    argument.userId = narvbox::signedInUserId().toStdString();
    argument.openFrom = "narvbox";
    argument.createWhenNoExists = false;
    typedRequest("openVirtualCloudDisk", argument).send();
    postAction("enterDisk");
}

void NarvboxCacheLocatorHandler::cancel(KxWebViewJSContext&)
{
    emit sigCancel();
    postAction("exit");
}

void NarvboxCacheLocatorHandler::setLater(KxWebViewJSContext&)
{
    emit sigCancel();
    postAction("setLater");
}
