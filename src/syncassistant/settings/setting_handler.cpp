#include "syncassistant/settings/setting_handler.h"

#include "cloudclient/drel_util.h"
#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "core/helpers/shell_ext_switch.h"
#include "core/settings/local_config_backup.h"
#include "platform/runtime/json_helper.h"
#include "platform/runtime/logger.h"
#include "syncassistant/page_log.h"
#include "syncassistant/sync_assistant_widget.h"
#include "web/calls/page_call.h"

using PyraLiteUi::KDrelUtil;

namespace narvbox {

namespace {

constexpr int kCacheSizeRetryMs = 2000;

} // namespace

QString KSyncAssistantSettingHandler::fileUploadControl()
{
    const QString strategy = KDrelUtil::instance()->roamingStrategy();
    return strategy == "force_upload" || strategy == "forbid_upload" ? strategy : QStringLiteral("no_control");
}

KSyncAssistantSettingHandler::KSyncAssistantSettingHandler(QObject* parent, KxWebViewAsynJSObject* jsObject,
                                                           KSyncAssistantWidget* host)
    : KxWebViewJSApiHandler(parent, jsObject)
    , m_host(host)
    , m_configBackup(std::make_unique<LocalConfigBackup>())
{
    m_cacheSizeRetryTimer.setInterval(kCacheSizeRetryMs);
    m_cacheSizeRetryTimer.setSingleShot(true);
    connect(&m_cacheSizeRetryTimer, &QTimer::timeout, this,
            &KSyncAssistantSettingHandler::onRetryGetCloudFileCacheSize);
    if (NarvBoxCloudSvr* service = narvbox::cloudSvr())
        connect(service, &KCloudSvrProxy::userInfoChanged, this, &KSyncAssistantSettingHandler::onUserInfoChanged);
    serveSwitchedOffNotice();
    KDrelUtil* util = KDrelUtil::instance();
    connect(util, &KDrelUtil::readMsgListArrived, this, &KSyncAssistantSettingHandler::onNoticeArrived);
    connect(util, &KDrelUtil::roamingModeNotify, this, &KSyncAssistantSettingHandler::onRoamingModeNotify);
}

KSyncAssistantSettingHandler::~KSyncAssistantSettingHandler() = default;

bool KSyncAssistantSettingHandler::queryShellExtSwitch(const QString& key)
{
    return narvbox::queryShellExtSwitch(key);
}

std::optional<PageCall> KSyncAssistantSettingHandler::acceptRequest(KxWebViewJSContext& context)
{
    if (!narvbox::cloudSvr()) {
        PageCall(this, context).answer(QJsonObject{{"callstatus", "error"}});
        return std::nullopt;
    }
    return PageCall::withCallback(this, context);
}

void KSyncAssistantSettingHandler::forward(KxWebViewJSContext& context, const Request<DrelIpcResult>& request,
                                           const QString& replyName,
                                           std::function<QJsonObject(const DrelIpcResult&)> fields)
{
    if (const auto call = acceptRequest(context))
        forward(*call, request, replyName, std::move(fields));
}

void KSyncAssistantSettingHandler::forward(const PageCall& call, const Request<DrelIpcResult>& request,
                                           const QString& replyName,
                                           std::function<QJsonObject(const DrelIpcResult&)> fields)
{
    call.send(request, [replyName, fields](const PageCall& call, bool ok, const DrelIpcResult& result) {
        if (!succeeded(ok, result)) {
            const QJsonObject failure = answers::ipcErrorResult(result.state);
            logHandler(replyName, JsonHelper::convertQJsonToString(failure));
            return call.answer(failure);
        }
        call.answer(answers::okResult(fields ? fields(result) : QJsonObject()));
    });
}

void KSyncAssistantSettingHandler::forwardFlag(KxWebViewJSContext& context, const Request<DrelIpcResult>& request,
                                               const QString& replyName, const QString& replyKey,
                                               const QString& answerKey)
{
    forward(context, request, replyName, [replyKey, answerKey](const DrelIpcResult& result) {
        return QJsonObject{{answerKey, QVariant(replyEntry(result, replyKey.toStdString())).toBool()}};
    });
}

void KSyncAssistantSettingHandler::sendWithoutReply(KxWebViewJSContext& context, const Request<DrelIpcResult>& request,
                                                    const QJsonObject& receipt)
{
    if (!narvbox::cloudSvr())
        return PageCall(this, context).answer(QJsonObject{{"callstatus", "error"}});
    request.send();
    if (!receipt.isEmpty())
        PageCall(this, context).answer(receipt);
}

void KSyncAssistantSettingHandler::_noticeToWeb(const QString& name, const QString& data)
{
    KxLoggerLite::writeInfo("assistantSetting", QString("%1 %2").arg(name, data));
    if (!name.isEmpty())
        raiseEvent(name, data);
}

void KSyncAssistantSettingHandler::onNoticeArrived(const QMap<QString, QString>& notice)
{
    const auto found = notice.constFind("commandline");
    if (found == notice.cend())
        return;
    if (found->compare("notifyCacheFileClear", Qt::CaseInsensitive) == 0)
        _noticeToWeb("event.syncAssistSetting.cacheFileClear", "{}");
    else if (found->compare("notifyCloudFileCacheChanged", Qt::CaseInsensitive) == 0)
        _noticeToWeb("event.syncAssistSetting.cacheChanged", "{}");
    else if (found->compare("notifyCloudDiskEntryStateChanged", Qt::CaseInsensitive) == 0)
        _noticeToWeb("event.syncAssistSetting.notifyCloudDiskEntryStateChanged", "{}");
}

void KSyncAssistantSettingHandler::onRoamingModeNotify(bool autoSync, const QString&)
{
    // The strategy that the utility keeps is the one that counts; the signal's may be older.
    _noticeToWeb("event.syncAssistSetting.cloudFileSyncStatusChanged",
                 JsonHelper::convertQJsonToString(
                     QJsonObject{{"autoSync", autoSync}, {"fileUploadControl", fileUploadControl()}}));
}

void KSyncAssistantSettingHandler::onUserInfoChanged()
{
    _noticeToWeb("event.syncAssistSetting.cacheFolderPathChange", "{}");
}

} // namespace narvbox
