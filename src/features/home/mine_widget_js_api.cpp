#include "features/home/mine_widget_js_api.h"

#include "cloudclient/drel_util.h"
#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "core/helpers/preferences.h"
#include "core/helpers/switches.h"
#include "core/request.h"
#include "core/usage_event.h"
#include "features/home/device_ids.h"
#include "features/home/online_devices.h"
#include "platform/runtime/json_helper.h"
#include "platform/runtime/logger.h"
#include "platform/runtime/usage_reporter.h"
#include "platform/web/container.h"
#include "routers/radar_router.h"
#include "web/calls/page_call.h"

namespace {

const QString kLogTag = QStringLiteral("NarvBox");

/// The keys of a sync-folder count, in the order of the answer.
const char* const kSyncFolderCounts[] = {"localSyncFolderDeletedCount", "localSyncFolderCount", "cloudSyncFolderCount"};

QString userId()
{
    const PyraLiteUi::KDrelUtil* util = PyraLiteUi::KDrelUtil::instance();
    return util ? util->getUserId() : QString();
}

/// A count as C reads it: the leading digits, 0 without any.
int leadingNumber(const QString& text)
{
    return std::atoi(text.toUtf8().constData());
}

} // namespace

KNewMineWidgetJsApi::KNewMineWidgetJsApi(KxWebViewContainer* container)
    : KxWebViewAsynJSObject(container, container)
{
    if (NarvBoxCloudSvr* service = narvbox::cloudSvr()) {
        connect(service, &NarvBoxCloudSvr::vipInfoUpdated, this, &KNewMineWidgetJsApi::onUserVipInfoUpdate);
        connect(service, &KCloudSvrProxy::eventNotify, this, &KNewMineWidgetJsApi::onEventNotify);
        // A new name or membership of the same person: the page reads the account again, as when it is shown.
        connect(service, &KCloudSvrProxy::userInfoChanged, this, [this] {
            notify("mainWinShowListener", {{"callstatus", true}});
        });
    }
    if (PyraLiteUi::KDrelUtil* util = PyraLiteUi::KDrelUtil::instance()) {
        connect(util, &PyraLiteUi::KDrelUtil::sigNotifyActionsMapDefault, this,
                &KNewMineWidgetJsApi::onNotifyActionsMapDefault);
        connect(util, &PyraLiteUi::KDrelUtil::userLoginStatusChange, this, &KNewMineWidgetJsApi::onLoginStatusChanged);
        connect(util, &PyraLiteUi::KDrelUtil::readMsgListArrived, this, &KNewMineWidgetJsApi::onReadMsgListArrived);
    }
    if (NarvBoxRadarRouter* radar = NarvBoxRadarRouter::instance())
        connect(radar, &NarvBoxRadarRouter::sigNotifyDesktopSyncStateChanged, this,
                &KNewMineWidgetJsApi::onSyncStateChanged);
}

// ---- The account

void KNewMineWidgetJsApi::getUserType(KxWebViewJSContext& context)
{
    PageCall(this, context).answer({{"_user_type", NarvBoxCloudSvr::userType()}});
}

void KNewMineWidgetJsApi::getUserGuideInfo(KxWebViewJSContext& context)
{
    const NarvBoxCloudSvr* service = narvbox::cloudSvr();
    PageCall(this, context).answer({{"regDays", service ? service->userRegisterInfo().regDays : 0}});
}

void KNewMineWidgetJsApi::isCompanyAccount(KxWebViewJSContext& context)
{
    const PyraLiteUi::KDrelUtil* util = PyraLiteUi::KDrelUtil::instance();
    PageCall(this, context).answer({{"isOld", util && util->isCompanyOnlyAccount()}});
}

void KNewMineWidgetJsApi::getPlusStatus(KxWebViewJSContext& context)
{
    PageCall(this, context).answer({{"isPlus", narvbox::NarvBoxHelper::isPlusUser()}});
}

void KNewMineWidgetJsApi::addVipTypeChangeListener(KxWebViewJSContext& context)
{
    m_listeners.insert("vipTypeChangedListener", PageCall(this, context).text("callbackName"));
}

void KNewMineWidgetJsApi::getEncryptedHDID(KxWebViewJSContext& context)
{
    PageCall(this, context).answer(home::scrambledDeviceIds(KDcInfoCDetail::getGuid(), KDcInfoCDetail::getHdid()));
}

// ---- Devices and sync folders

void KNewMineWidgetJsApi::getDeviceListInfo(KxWebViewJSContext& context)
{
    const PageCall call(this, context);
    if (!narvbox::cloudSvr())
        return call.answer(answers::errorResult("ipc call error"));
    const QString callbackName = call.text("callbackName");
    m_listeners.insert("getDeviceListListener", callbackName);
    requestOnlineDevices();
    KxLoggerLite::writeInfo(kLogTag, QStringLiteral("getDeviceListInfo, callbackName:%1").arg(callbackName));
    call.answer(answers::okResult());
}

void KNewMineWidgetJsApi::requestOnlineDevices()
{
    // The showing of the window, the page and a tab ask together: the answer on its way serves them all.
    if (std::exchange(m_devicesOnTheirWay, true))
        return;
    genericRequest("getOnlieDevicesInfo", {{"client_type", "all"}})
        .send(this, &KNewMineWidgetJsApi::onGetOnlineDevicesInfo);
}

void KNewMineWidgetJsApi::onGetOnlineDevicesInfo(bool ok, const QString&, const DrelIpcResult& result)
{
    m_devicesOnTheirWay = false;
    if (!succeeded(ok, result)) {
        KxLoggerLite::writeInfo(
            kLogTag,
            QStringLiteral("onGetOnlineDevicesInfo, bOk:%1 result.state:%2").arg(ok ? 1 : 0).arg(result.state));
        notify("getDeviceListListener", {{"callstatus", false}});
        return;
    }
    const QJsonObject devices{
        {"mobileDeviceArray", QJsonArray::fromStringList(home::mobileDeviceNames(replyEntry(result, "response")))},
        {"callstatus", true}};
    notify("getDeviceListListener", devices);
    KxLoggerLite::writeInfo(kLogTag, "onGetOnlineDevicesInfo, response:" + JsonHelper::convertQJsonToString(devices));
}

void KNewMineWidgetJsApi::getSyncFolderCount(KxWebViewJSContext& context)
{
    if (const auto call = PageCall::accept(this, context, {.signedIn = true}))
        call->send(genericRequest("getSyncFolderCount", {{"userID", userId()}}), this,
                   &KNewMineWidgetJsApi::onGetSyncFolderCountFinish);
}

void KNewMineWidgetJsApi::onGetSyncFolderCountFinish(const PageCall& call, bool ok, const DrelIpcResult& result)
{
    QJsonObject counts;
    for (const char* key : kSyncFolderCounts)
        counts.insert(key, leadingNumber(replyEntry(result, key)));
    // Without this, a failure would read as a person who has no sync folders.
    if (!succeeded(ok, result))
        counts.insert("callstatus", false);
    call.answer(counts);
}

void KNewMineWidgetJsApi::getSyncFolderStatus(KxWebViewJSContext& context)
{
    if (const auto call = PageCall::accept(this, context, {.signedIn = true}))
        call->send(genericRequest("getSyncFolderBaseInfo", {{"userID", userId()}}), this,
                   &KNewMineWidgetJsApi::onGetSyncFolderBaseInfoFinished);
}

void KNewMineWidgetJsApi::onGetSyncFolderBaseInfoFinished(const PageCall& call, bool ok, const DrelIpcResult& result)
{
    const QJsonDocument document = QJsonDocument::fromJson(replyEntry(result, "data").toUtf8());
    const QJsonArray folders = document.isArray() ? document.array() : QJsonArray();
    call.answer({{"result", QJsonObject{{"callstatus", succeeded(ok, result)}, {"data", folders}}}});
}

void KNewMineWidgetJsApi::getDeskSyncStatus(KxWebViewJSContext& context)
{
    const auto call = PageCall::accept(this, context, {.signedIn = true});
    if (!call)
        return;
    KxLoggerLite::writeInfo("DesktopSyncStatus", "start queryDesktopSyncSwitchState");
    narv::drel::QueryDesktopSyncSwitchStateArg argument;
    argument.userId = userId().toStdString();
    call->send(typedRequest<QueryDesktopSyncSwitchStateResult>("queryDesktopSyncSwitchState", argument), this,
               &KNewMineWidgetJsApi::onQueryDesktopSyncSwitchState);
}

void KNewMineWidgetJsApi::onQueryDesktopSyncSwitchState(const PageCall& call, bool ok,
                                                        const QueryDesktopSyncSwitchStateResult& result)
{
    KxLoggerLite::writeInfo("DesktopSyncStatus", "onQueryDesktopSyncSwitchState");
    const bool success = succeeded(ok, result);
    if (success)
        m_deskSyncSwitchState = result.switchOn;
    else
        KxLoggerLite::writeInfo(kLogTag, "onQueryDesktopSyncSwitchState failed");
    const QJsonObject state{{"callstatus", success}, {"data", QJsonObject{{"deskstatus", success && result.switchOn}}}};
    call.answer({{"result", state}});
    notify("desktopSyncSwitchState", state);
}

// ---- Notices

void KNewMineWidgetJsApi::notify(const QString& event, const QJsonObject& data) const
{
    const QString listener = m_listeners.value(event);
    raiseEvent(listener.isEmpty() ? event : listener, data);
}

void KNewMineWidgetJsApi::onUserVipInfoUpdate()
{
    if (const NarvBoxCloudSvr* service = narvbox::cloudSvr())
        notify("vipTypeChangedListener", {{"vipType", service->vipTypeName()}});
}

void KNewMineWidgetJsApi::onLoginStatusChanged(bool isLogin)
{
    notify("loginStatusListener", {{"isLogin", isLogin}});
}

void KNewMineWidgetJsApi::onEventNotify(const QString& event)
{
    if (event == QLatin1String("thumbnailChange"))
        notify("userAvatarListener", {{"callstatus", true}});
}

void KNewMineWidgetJsApi::onNotifyActionsMapDefault(const QMap<QString, QString>& actions)
{
    const QString type = actions.value("type");
    if (type == QLatin1String("notifySyncFolderChanged")) {
        notify("folderSyncListener", {{"syncFolderSize", actions.value("sizeSyncFolder")}});
    } else if (type == QLatin1String("CloudSpaceStorageInfoUpdated")) {
        notify("cloudSpaceListener", {{"usedSize", actions.value("usedSize").toLongLong()},
                                      {"totalSize", actions.value("totalSize").toLongLong()},
                                      {"callstatus", true}});
    }
}

void KNewMineWidgetJsApi::onReadMsgListArrived(const QMap<QString, QString>& message)
{
    if (message.value("commandline") == QLatin1String("notifyAddMobileDeviceDlgEvent")
        && message.value("eventType") == QLatin1String("addDeviceFinish")) {
        notify("addDeviceListener", {{"callstatus", true}});
    }
}

void KNewMineWidgetJsApi::onSyncStateChanged(int state, int)
{
    if ((state != 0) != m_deskSyncSwitchState)
        notify("desktopSyncListener", {{"deskstatus", state != 0}, {"callstatus", true}});
}

void KNewMineWidgetJsApi::onNotifyUpdateUserInfo()
{
    notify("mainWinShowListener", {{"callstatus", true}});
    if (narvbox::NarvBoxHelper::isDesktopSyncSupportedCached() && !narvbox::NarvBoxHelper::isSyncAssistantMode())
        narvbox::postUsageEvent("narvbox_mainbox_home_appshow", {{"appname", "desktop_sync"}});
}

void KNewMineWidgetJsApi::onNotifyUpdateDeviceList()
{
    // A page that shows the devices gets them anew, as one may have been added meanwhile.
    if (m_listeners.contains("getDeviceListListener"))
        requestOnlineDevices();
}
