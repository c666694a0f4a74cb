// The settings view's start options, which the service keeps with the desktop's autostart entries, and the local
// ones: keeping the computer awake while files sync and the tray icon's flashing.
#include "cloudclient/drel_util.h"
#include "core/settings/narvbox_settings.h"
#include "core/settings/sync_assistant.h"
#include "core/usage_event.h"
#include "platform/runtime/kcc.h"
#include "syncassistant/settings/setting_handler.h"
#include "web/calls/page_call.h"

using PyraLiteUi::KDrelUtil;

namespace narvbox {

namespace {

/// A switch as the service's start options take it: one character of code 1 or 0.
QString characterFlag(bool on)
{
    // The string holds the character with code 1 or code 0, not the digit "1" or "0". For false it
    // is still one character long, a single null character, so it differs from an empty string and
    // must not pass through anything that ends at a null.
    return QString(QChar(on ? 1 : 0));
}

// The setting is kept per account: user id 42 gives
// "narvoffice/virederiz/assistant/42/virederizPreventSleep". Both callers check the login first,
// so that the id belongs to a signed-in user. The two-argument arg() fills both places in one
// pass, so a percent sign within the id is not replaced again.
QString preventSleepKey(const QString& userId)
{
    return QString("narvoffice/virederiz/assistant/%1/%2").arg(userId, "virederizPreventSleep");
}

} // namespace

void KSyncAssistantSettingHandler::getOfficeAssistantAutoRunStatus(KxWebViewJSContext& context)
{
    forwardFlag(context, callObjRequest("getNarvBoxAutoRunStatus"), "onGetNarvBoxAutoRunStatusFinished", "autoRun",
                "autoRun");
}

void KSyncAssistantSettingHandler::setOfficeAssistantAutoRunStatus(KxWebViewJSContext& context)
{
    // An argument that the page leaves out reads as false, so a call without "autoRun" asks the
    // service to switch the option off.
    sendWithoutReply(context,
                     callObjRequest("setNarvBoxAutoRunStatus",
                                    {{"autoRun", characterFlag(parseContextArgs(context).value("autoRun").toBool())}}));
}

void KSyncAssistantSettingHandler::getOfficeAssistantStartWithNarvStatus(KxWebViewJSContext& context)
{
    forwardFlag(context, callObjRequest("getNarvBoxStartWithNarv"), "onGetOfficeAssistantStartWithNarvStatusFinished",
                "startWithNarv", "startWithNarv");
}

void KSyncAssistantSettingHandler::setOfficeAssistantStartWithNarvStatus(KxWebViewJSContext& context)
{
    sendWithoutReply(
        context,
        callObjRequest("setNarvBoxStartWithNarv",
                       {{"startWithNarv", characterFlag(parseContextArgs(context).value("startWithNarv").toBool())}}));
}

void KSyncAssistantSettingHandler::getOfficeAssistantMiniAutoRunStatus(KxWebViewJSContext& context)
{
    // The reply field is "autoRun" here too; only the request's name tells this option from the
    // one that getOfficeAssistantAutoRunStatus asks for.
    forwardFlag(context, callObjRequest("getNarvBoxMiniAutoRunStatus"), "onGetNarvBoxMiniAutoRunStatusFinished",
                "autoRun", "autoRun");
}

void KSyncAssistantSettingHandler::setOfficeAssistantMiniAutoRunStatus(KxWebViewJSContext& context)
{
    sendWithoutReply(context,
                     callObjRequest("setNarvBoxMiniAutoRunStatus",
                                    {{"autoRun", characterFlag(parseContextArgs(context).value("autoRun").toBool())}}));
}

void KSyncAssistantSettingHandler::getOfficeAssistantMiniAutoRunEntryVisible(KxWebViewJSContext& context)
{
    // The entry is reported as hidden without asking the service, while the calls that read and
    // set the option itself still reach it.
    PageCall(this, context).answer(QJsonObject{{"visible", false}, {"callstatus", "ok"}});
}

void KSyncAssistantSettingHandler::showPreventSleepEntry(KxWebViewJSContext& context)
{
    // This needs no login, unlike reading or setting the choice below: whether the entry shows
    // does not depend on the account.
    PageCall(this, context)
        .answer(QJsonObject{{"showEntry", NarvBoxSettings::synPreventSleepEnabled()}, {"callstatus", "ok"}});
}

void KSyncAssistantSettingHandler::getSyncProcessPreventSleepStatus(KxWebViewJSContext& context)
{
    PageCall call(this, context);
    const KDrelUtil* util = KDrelUtil::instance();
    if (!util->isLogined())
        return call.answer(answers::noLoginResult());
    // An account that has never made the choice reads as false, so the computer may sleep until
    // the person switches this on.
    const bool enable = qzr::kcc::flushRead(preventSleepKey(util->getUserId()), false).toBool();
    call.answer(QJsonObject{{"enable", enable}, {"callstatus", "ok"}});
}

void KSyncAssistantSettingHandler::setSyncProcessPreventSleepStatus(KxWebViewJSContext& context)
{
    PageCall call(this, context);
    const KDrelUtil* util = KDrelUtil::instance();
    if (!util->isLogined())
        return call.answer(answers::noLoginResult());
    // The key must come from the same function as in the getter, or the stored choice would not be
    // found again.
    qzr::kcc::flushWrite(preventSleepKey(util->getUserId()), call.flag("enable"));
    call.answer(answers::okResult());
}

void KSyncAssistantSettingHandler::getTrayIconFlickEnable(KxWebViewJSContext& context)
{
    // The setting holds the opposite of what the page asks for, as text. QVariant turns the words
    // into a bool: a stored "false" means not closed, so the page gets enable = true.
    const bool closed = QVariant(settings::trayIconFlickClosed.value()).toBool();
    PageCall(this, context).answer(answers::okResult({{"enable", !closed}}));
}

void KSyncAssistantSettingHandler::setTrayIconFlickEnable(KxWebViewJSContext& context)
{
    PageCall call(this, context);
    const bool enable = call.flag("enable");
    // The value is turned round on writing as well: enable = true stores "false". A change to one
    // side needs the same change in the other.
    settings::trayIconFlickClosed.set(enable ? "false" : "true");
    // The page gets its answer before the usage event is put together, so its switch does not wait
    // for the reporting.
    call.answer(answers::okResult());
    const KDrelUtil* util = KDrelUtil::instance();
    narvbox::postUsageEvent("cloud_syncbox_messageclick", {{"button_name", "message_notice"},
                                                           {"entrance", "syncbox_setting"},
                                                           {"operate", enable ? "on" : "off"},
                                                           {"usertype", util->isCompanyAccount() ? "1" : "2"},
                                                           {"company_id", util->getCompanyId()},
                                                           {"app", "syncbox"}});
}

} // namespace narvbox
