/*
 * Carries news from the rest of the program to the sync assistant's web page, and answers the
 * page's calls about messages and the account panel. The constructor connects the login, cloud
 * service, transfer router and message centre signals to slots that turn each notice into a named
 * page event with a JSON or empty payload. All of these events leave through _noticeToWeb(), which
 * drops what it cannot deliver. onPageLoadFinished() therefore repeats what the router holds once
 * the page can listen. The owner window is watched through a guarded pointer and may go before the
 * handler does.
 */
#include "syncassistant/main_win_handler.h"

#include "cloudclient/drel_util.h"
#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "core/helpers/switches.h"
#include "core/settings/narvbox_settings.h"
#include "core/usage_event.h"
#include "features/folders/sync_folder_detail_js_api.h"
#include "features/messages/message_center_proxy.h"
#include "platform/runtime/json_helper.h"
#include "platform/runtime/logger.h"
#include "platform/runtime/runtime.h"
#include "routers/file_transfer_router.h"
#include "syncassistant/page_log.h"
#include "syncassistant/sync_assistant_widget.h"
#include "syncassistant/sync_list_summary.h"
#include "web/calls/page_call.h"

#include <QResource>
#include <QUuid>

using PyraLiteUi::KDrelUtil;

namespace narvbox {

namespace {

/// The sources from which the person asks for the assistant's settings.
const QStringList kSettingSources{"traymenu",      "trayminimenu",         "trayclouddisk",
                                  "cloudFildSync", "rightTraymenuSetting", "otherSetting"};

// Qt's default decoding skips characters outside the Base64 alphabet instead of failing, so
// malformed input yields garbled or empty text and no error. Empty input gives an empty string.
QString decodedBase64(const QString& text)
{
    return QString::fromUtf8(QByteArray::fromBase64(text.toUtf8()));
}

// Compares whole entries, not parts of them: "TrayMenu" matches "traymenu", but "traymenu2" does
// not.
bool containsIgnoringCase(const QStringList& list, const QString& text)
{
    return list.contains(text, Qt::CaseInsensitive);
}

/// The suite's resources that its pages share, where the suite installs them; without them the pages use their own.
QString sharedPageResources()
{
    return qzr::dirs::resources() + "/mui/default/velarium_shared_res.rcc";
}

// Missing, malformed and overflowing numbers all count as 0: "2048" gives 2048, while "" and "12x"
// give 0.
qint64 longOrZero(const QString& text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? value : 0;
}

} // namespace

// The random sender id differs for each handler, so several pages in one process can tell their
// own cross-page messages from those of the others. It is fixed for the handler's life, because
// onNoticeArrived() compares against it.
KSyncAssistantMainWinHandler::KSyncAssistantMainWinHandler(QObject* parent, KxWebViewAsynJSObject* jsObject,
                                                           QObject* owner)
    : KxWebViewJSApiHandler(parent, jsObject)
    , m_owner(owner)
    , m_crossPageSender(QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    // Every connection names this object as receiver, so Qt drops them when the handler is
    // destroyed. The signals tell of changes from now on only; what happened earlier has to be
    // read from its source.
    KDrelUtil* util = KDrelUtil::instance();
    connect(util, &KDrelUtil::readMsgListArrived, this, &KSyncAssistantMainWinHandler::onNoticeArrived);
    connect(util, &KDrelUtil::sigNotifyActionsMapDefault, this,
            &KSyncAssistantMainWinHandler::onNotifyActionsMapDefault);
    connect(util, &KDrelUtil::userLoginStatusChange, this, &KSyncAssistantMainWinHandler::onLoginStatusChanged);
    // The service may be null here, as may the message centre below. The handler then works
    // without their notices, and the calls that use the message centre check for it again.
    if (NarvBoxCloudSvr* service = narvbox::cloudSvr()) {
        connect(service, &KCloudSvrProxy::userInfoChanged, this, &KSyncAssistantMainWinHandler::onUserInfoChanged);
        connect(service, &KCloudSvrProxy::eventNotify, this, &KSyncAssistantMainWinHandler::onEventNotify);
    }
    NarvBoxFileTransferRouter* router = NarvBoxFileTransferRouter::instance();
    connect(router, &NarvBoxFileTransferRouter::sigSourceFrom, this, &KSyncAssistantMainWinHandler::onSourceFrom);
    connect(router, &NarvBoxFileTransferRouter::sigChangeTransferStatus, this,
            &KSyncAssistantMainWinHandler::onChangeTransferStatus);
    if (KMessagecenterProxy* messages = KMessagecenterProxy::instance()) {
        connect(messages, &KMessagecenterProxy::unshownMsgFlagChanged, this,
                &KSyncAssistantMainWinHandler::onUnshownMsgFlagChanged);
        connect(messages, &KMessagecenterProxy::msgCenterV2SwitchChanged, this,
                &KSyncAssistantMainWinHandler::onMsgCenterV2SwitchChanged);
        connect(messages, &KMessagecenterProxy::msgIconEnableChanged, this,
                &KSyncAssistantMainWinHandler::onMsgIconEnableChanged);
        connect(messages, &KMessagecenterProxy::msgIconPointEnableChanged, this,
                &KSyncAssistantMainWinHandler::onMsgIconPointEnableChanged);
    }
    // The page offers what the launch below does, so both follow the remote switch while the program runs.
    NarvBoxSettings::watchCloudDiagnosticToolEnable(this, [this](bool) { _noticeDiagnosticToolSwitch(); });
    QResource::registerResource(sharedPageResources());
}

KSyncAssistantMainWinHandler::~KSyncAssistantMainWinHandler()
{
    // Qt finds a registration by its file name, so this must be the same path that the constructor
    // registered.
    QResource::unregisterResource(sharedPageResources());
}

void KSyncAssistantMainWinHandler::serveSyncFolderDetailPages()
{
    // The detail page's API object is passed both as parent and as the script object through which
    // events go out. Its window is only the owner, which is watched and not kept alive.
    SyncFolderDetailJsApi::setMainWinHandlerMaker([](SyncFolderDetailJsApi* owner, QWidget* window) {
        return new KSyncAssistantMainWinHandler(owner, owner, window);
    });
}

std::optional<PageCall> KSyncAssistantMainWinHandler::acceptWithCallback(KxWebViewJSContext& context,
                                                                         const QString& name)
{
    // This test only writes the log. The null owner is still passed on as host, and accept() makes
    // the refusal; callers get no value and must return without answering.
    if (!m_owner)
        logHandler(name, "invalid webview");
    return PageCall::accept(this, context, {.host = m_owner.data(), .callback = true});
}

QWidget* KSyncAssistantMainWinHandler::ownerWidget() const
{
    // Null when the owner has gone, and also when it is not a widget, so callers have to test the
    // result.
    return qobject_cast<QWidget*>(m_owner.data());
}

void KSyncAssistantMainWinHandler::_noticeToWeb(const QString& name, const QString& data)
{
    // Progress comes many times a second: the log keeps the beginning of each payload only.
    KxLoggerLite::writeInfo(
        "assistant", QString("assistantMainWin _noticeToWeb, callbackName:%1 data:%2").arg(name, boundedForLog(data)));
    // An event that cannot be delivered is dropped, not queued. The log line above is written
    // first, so an entry there does not prove that the page received the event.
    if (name.isEmpty() || !jsObject() || !jsObject()->eventHandler())
        return;
    jsObject()->eventHandler()->notifyEvent(name, data);
}

void KSyncAssistantMainWinHandler::_noticeToWeb(const QString& name, const QJsonObject& data)
{
    // Goes through the text overload, so that objects get the same logging and the same delivery
    // checks.
    _noticeToWeb(name, JsonHelper::convertQJsonToString(data));
}

void KSyncAssistantMainWinHandler::_noticeMsgEntryStatusChangeToWeb()
{
    const KMessagecenterProxy* messages = KMessagecenterProxy::instance();
    if (!messages)
        return;
    // The two icon settings count only while version 2 is on. With it off, the page is told "old"
    // with both flags true, even if the icon itself is disabled.
    const bool v2 = messages->isMsgCenterV2Enable();
    const QJsonObject status{{"type", v2 ? "new" : "old"},
                             {"isShowEntry", v2 ? messages->isMsgIconEnable() : true},
                             {"isIconPointEnable", v2 ? messages->isMsgIconPointEnable() : true},
                             {"callstatus", "ok"}};
    const QString text = JsonHelper::convertQJsonToString(status);
    logHandler("_noticeMsgEntryStatusChangeToWeb", QString("entry status change:%1").arg(text));
    _noticeToWeb("event.syncAssist.msgEntryStatusChanged", text);
}

void KSyncAssistantMainWinHandler::_noticeUnreadMsgCount(int count)
{
    logHandler("_noticeUnreadMsgCount", QString("count:%1").arg(count));
    _noticeToWeb("event.syncAssist.unreadMsgCountChanged", QJsonObject{{"callstatus", "ok"}, {"count", count}});
}

void KSyncAssistantMainWinHandler::_noticeChangeTransferPage(int show)
{
    _noticeToWeb("event.syncAssist.changeTransferPage", QJsonObject{{"show", show}});
}

void KSyncAssistantMainWinHandler::_showFileChangedTips(const QString& text)
{
    NarvBoxCoreBase* core = NarvBoxCoreBase::instance();
    if (!core)
        return;
    // A detail page shows its own tips; the compact window's go over the main window.
    QWidget* parent =
        ownerWidget() && !qobject_cast<KSyncAssistantWidget*>(ownerWidget()) ? ownerWidget()->window() : nullptr;
    core->showMessage(tr("Operation tips"),
                      text.isEmpty() ? tr("The file(folder) modified or has been deleted.") : text, parent);
}

void KSyncAssistantMainWinHandler::_showOperationFailedTips()
{
    if (NarvBoxCoreBase* core = NarvBoxCoreBase::instance())
        core->showMessage(tr("Operation tips"), tr("Operation failed"));
}

void KSyncAssistantMainWinHandler::onPageLoadFinished()
{
    // Set first, so that from here on onChangeTransferStatus() passes new statuses straight to the
    // page. Earlier ones were left to the router and are picked up below.
    m_pageLoaded = true;
    NarvBoxFileTransferRouter* router = NarvBoxFileTransferRouter::instance();
    // The router's signal may have fired before the page could hear it, so the stored source is
    // replayed. This runs the whole slot, including its usage event.
    onSourceFrom(router->sourceFrom());
    if (const int status = router->transferStatus(); status != NarvBoxFileTransferRouter::kNoStatus) {
        _noticeChangeTransferPage(status);
        // The status is handed over once. Clearing it keeps the next load from switching the page
        // to the same place again.
        router->setTransferStatus(NarvBoxFileTransferRouter::kNoStatus);
    }
    _noticeToWeb("event.syncAssist.mainWinInfoCollect");
    // The page reads the remote value itself, which an edition without the tool does not override.
    _noticeDiagnosticToolSwitch();
}

void KSyncAssistantMainWinHandler::_noticeDiagnosticToolSwitch()
{
    // The value is read at the moment of sending. The settings watcher ignores the flag it is
    // given and comes here too, so a change and a page load report the same source of truth.
    _noticeToWeb("event.syncAssist.remoteValueChange",
                 QJsonObject{{"moduleId", 60},
                             {"configKey", "cloud_diagnostic_tool_enable"},
                             {"configValue", NarvBoxSettings::cloudDiagnosticToolEnable()}});
}

void KSyncAssistantMainWinHandler::onNoticeArrived(const QMap<QString, QString>& notice)
{
    // One branch at most runs for a notice, and unknown types are ignored. A cross-page message
    // that this page sent itself fails the sender test and then matches nothing further, so it
    // ends here silently.
    const QString type = notice.value("type");
    if (type == "syncAssistantNotifyRefresh")
        _noticeToWeb("event.syncAssist.syncListStatusChange", decodedBase64(notice.value("data")));
    else if (type == "syncAssistantNotifyProgressChanged")
        _noticeToWeb("event.syncAssist.syncListProgressChange", decodedBase64(notice.value("data")));
    else if (type == "syncAssistantNotifyTotalStatusChanged") {
        // No failure is left: the next one is a new run, which may be repaired again.
        if (notice.value("errorCount", "0") == "0")
            m_repairTried = false;
        // A notice without an errorCount counts as having no failure, through the default above; a
        // count of "3" leaves the repair flag as it was. The page gets the summary in either case.
        _noticeToWeb("event.syncAssist.syncListSummaryChange", syncListSummary(notice));
        // The page that sent a message has had it already; the service tells every page, its own too.
    } else if (type == "syncAssistantNotifyCrossPageMsg" && notice.value("sender") != m_crossPageSender)
        _noticeToWeb("crossPageMsg", decodedBase64(notice.value("data")));
    else if (type == "syncAssistantNotifyOplogFuncState")
        _noticeToWeb("event.syncAssist.fileOplogEntryChange",
                     QJsonObject{{"show", notice.value("isSupportOplogFunc") == "true"}});
}

void KSyncAssistantMainWinHandler::onNotifyActionsMapDefault(const QMap<QString, QString>& actions)
{
    const QString type = actions.value("type");
    if (type == "notifyUpdateVipExpireInfo") {
        // The flag must be cleared before the request, because requestVipExpireInfo() does not ask
        // again for what is already known.
        m_vipExpireInfoFetched = false;
        requestVipExpireInfo();
    } else if (type == "CloudSpaceStorageInfoUpdated") {
        // Sizes arrive as text and leave as numbers. One that is absent or unreadable is sent as
        // 0, so the page always gets both fields.
        _noticeToWeb("event.userFrame.cloudSpaceSize",
                     QJsonObject{{"usedSize", longOrZero(actions.value("usedSize"))},
                                 {"totalSize", longOrZero(actions.value("totalSize"))}});
    }
}

void KSyncAssistantMainWinHandler::onLoginStatusChanged(bool loggedIn)
{
    // What was fetched belonged to the login state that has just ended, whichever way it changed.
    // Nothing is requested here; clearing the flag lets the next requestVipExpireInfo() ask anew.
    m_vipExpireInfoFetched = false;
    _noticeToWeb("event.syncAssist.loginStatusChange", QJsonObject{{"isLogin", loggedIn}});
}

void KSyncAssistantMainWinHandler::onUserInfoChanged()
{
    _noticeToWeb("event.syncAssist.userInfoChange");
}

void KSyncAssistantMainWinHandler::onEventNotify(const QString& event)
{
    // A new account picture is reported as a change of user information, the same event that
    // onUserInfoChanged() raises. Other service events are ignored here.
    if (event == "thumbnailChange")
        _noticeToWeb("event.syncAssist.userInfoChange");
}

void KSyncAssistantMainWinHandler::onSourceFrom(const QString& source)
{
    // The settings event is raised for these sources even when there is no parameter to pass. The
    // decoded parameter goes along only if the assistant option is enabled and the router holds
    // one; otherwise the payload is empty.
    if (containsIgnoringCase(kSettingSources, source)) {
        const QString param = NarvBoxFileTransferRouter::instance()->settingsParam();
        _noticeToWeb("event.syncAssist.enterSettingPage",
                     narvbox::NarvBoxHelper::enableSyncAssistantOpt() && !param.isEmpty() ? decodedBase64(param)
                                                                                          : QString());
    }
    // The usage event is posted for every source, whether or not it led to the settings. Only
    // "traystatus", in any case, is counted as "tray"; "traymenu", for instance, goes under
    // "others".
    const KDrelUtil* util = KDrelUtil::instance();
    narvbox::postUsageEvent(
        "cloud_syncbox_click",
        {{"button_name", source.compare("traystatus", Qt::CaseInsensitive) == 0 ? "tray" : "others"},
         {"usertype", util->isCompanyAccount() ? "1" : "2"},
         {"company_id", util->getCompanyId()},
         {"app", "syncbox"}});
}

void KSyncAssistantMainWinHandler::onChangeTransferStatus(int status)
{
    // Before the page has loaded, the status is not sent, since the event would be lost.
    // onPageLoadFinished() takes it from the router instead.
    if (m_pageLoaded)
        _noticeChangeTransferPage(status);
}

void KSyncAssistantMainWinHandler::onMainWinInfoCollect()
{
    _noticeToWeb("event.syncAssist.mainWinInfoCollect");
}

// The second number, the total, is left unnamed because the page is told only the unread count.
void KSyncAssistantMainWinHandler::onMsgChannelTabUnreadInfo(quint64 unread, quint64)
{
    _noticeUnreadMsgCount(static_cast<int>(unread));
}

void KSyncAssistantMainWinHandler::onUnshownMsgFlagChanged(bool unshown)
{
    logHandler("onUnshownMsgFlagChanged", QString("hasUnshownMsg:%1").arg(unshown ? 1 : 0));
    _noticeToWeb("event.syncAssist.unShownMsgCntChanged",
                 QJsonObject{{"callstatus", "ok"}, {"hasUnshownMsg", unshown}});
}

// This slot and the two below use their argument for the log only and send the whole entry status
// afresh. The fields depend on one another: turning version 2 off also makes both icon flags read
// true.
void KSyncAssistantMainWinHandler::onMsgCenterV2SwitchChanged(bool enable)
{
    logHandler("onMsgCenterV2SwitchChanged", QString("enable:%1").arg(enable ? 1 : 0));
    _noticeMsgEntryStatusChangeToWeb();
}

void KSyncAssistantMainWinHandler::onMsgIconEnableChanged(bool enable)
{
    logHandler("onMsgIconEnableChanged", QString("enable:%1").arg(enable ? 1 : 0));
    _noticeMsgEntryStatusChangeToWeb();
}

void KSyncAssistantMainWinHandler::onMsgIconPointEnableChanged(bool enable)
{
    logHandler("onMsgIconPointEnableChanged", QString("enable:%1").arg(enable ? 1 : 0));
    _noticeMsgEntryStatusChangeToWeb();
}

void KSyncAssistantMainWinHandler::getMsgEntryStatus(KxWebViewJSContext& context)
{
    // Unlike the status event, which is skipped without a message centre, a call needs an answer.
    // The defaults are then a visible entry of type "new", no new message and the icon point
    // enabled.
    const KMessagecenterProxy* messages = KMessagecenterProxy::instance();
    const bool showEntry = messages ? messages->isMsgEntryVisible() : true;
    const QString type = !messages || messages->isMsgCenterV2Enable() ? "new" : "old";
    const bool hasNewMsg = messages && messages->hasUnshownMsg();
    logHandler("getMsgEntryStatus",
               QString("isShowEntry:%1,type:%2,hasNewMsg:%3").arg(showEntry ? 1 : 0).arg(type).arg(hasNewMsg ? 1 : 0));
    PageCall(this, context)
        .answer({{"isShowEntry", showEntry},
                 {"type", type},
                 {"hasNewMsg", hasNewMsg},
                 {"isIconPointEnable", messages ? messages->isMsgIconPointEnable() : true},
                 {"callstatus", "ok"},
                 {"errormsg", ""}});
}

// The count reaches the page as the unreadMsgCountChanged event and not as the answer to this
// call. Only the refusal for a missing owner is answered directly.
void KSyncAssistantMainWinHandler::getUnreadMsgCount(KxWebViewJSContext& context)
{
    if (!m_owner) {
        logHandler("getUnreadMsgCount", "invalid webview");
        return PageCall(this, context).answer(answers::invalidWebviewResult());
    }
    // Only the compact window keeps an unread count. With any other owner, such as a sync-folder
    // detail window, no event is raised.
    if (const auto* widget = qobject_cast<KSyncAssistantWidget*>(m_owner.data()))
        _noticeUnreadMsgCount(static_cast<int>(widget->unreadMsgCount()));
}

void KSyncAssistantMainWinHandler::showVipPrivilegesPanel(KxWebViewJSContext& context)
{
    const auto call = acceptWithCallback(context, "showVipPrivilegesPanel");
    if (!call)
        return;
    // The sync-folder detail page shares this handler, and has no account panel.
    if (auto* widget = qobject_cast<KSyncAssistantWidget*>(m_owner.data()))
        widget->showUserPanel(call->flag("visible"));
    // The answer is "ok" even where there was no panel to show, so the shared page code need not
    // know which window it runs in.
    call->answer(answers::okResult());
}

} // namespace narvbox
