// What the page does with messages: their state and settings, their files, the account, and web requests in the
// account's name.

#include "features/messages/message_channel_js_api.h"

#include "cloudclient/cloud_file_proxy.h"
#include "cloudclient/drel_util.h"
#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "core/helpers/preferences.h"
#include "core/request.h"
#include "core/settings/messages.h"
#include "platform/runtime/domain_manager.h"
#include "platform/runtime/usage_reporter.h"
#include "routers/message_router.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRegularExpression>

using PyraLiteUi::KDrelUtil;

namespace {

/// A web request that names no time-out has this one, in milliseconds.
constexpr int kDefaultHttpTimeout = 15000;

} // namespace

// ---- State and settings

void KMessageChannelWebviewJsApi::markMsgRead(KxWebViewJSContext& context)
{
    const QVariantMap args = parseContextArgs(context);
    const QString callback = args.value("callback").toString();
    const QStringList ids = args.value("msgIdList").toStringList();
    if (callback.isEmpty() || ids.isEmpty())
        return invalidParam(context, "KMessageChannelWebviewJsApi::markMsgRead");
    m_callbacks.insert("KNarvbox.Event.MarkMsgRead", callback);
    onMarkMsgRead(args.value("categoryId").toString(), ids);
}

void KMessageChannelWebviewJsApi::deleteMsg(KxWebViewJSContext& context)
{
    const QVariantMap args = parseContextArgs(context);
    const QString callback = args.value("callback").toString();
    const QStringList ids = args.value("msgIdList").toStringList();
    if (callback.isEmpty() || ids.isEmpty())
        return invalidParam(context, "KMessageChannelWebviewJsApi::deleteMsg");
    m_callbacks.insert("KNarvbox.Event.DeleteMsg", callback);
    onDeleteMsg(args.value("categoryId").toString(), ids);
}

void KMessageChannelWebviewJsApi::deleteDefaultMsg(KxWebViewJSContext& context)
{
    const auto deleted =
        narvbox::settings::messages::deletedDefaultMessage(parseContextArgs(context).value("categoryId").toString());
    if (deleted)
        deleted->set(true);
    context.setResult({{"callstatus", deleted ? "ok" : "error"}});
}

void KMessageChannelWebviewJsApi::setMsgNotify(KxWebViewJSContext& context)
{
    const QVariantMap args = parseContextArgs(context);
    const QString category = args.value("categoryId").toString();
    if (category.isEmpty() || !args.contains("notify"))
        return invalidParam(context, "KMessageChannelWebviewJsApi::setMsgNotify");
    const bool notify = args.value("notify").toBool();
    NarvBoxMessageRouter::instance()->setMsgCategoryIgnored(category, !notify);
    KDrelUtil::instance()->updateMsgSwitch(category, notify);
    // The count follows at once while this object counts by itself.
    if (!m_handlersInited)
        updateUnreadCount({});
}

void KMessageChannelWebviewJsApi::getMsgNotify(KxWebViewJSContext& context)
{
    const QString category = parseContextArgs(context).value("categoryId").toString();
    if (category.isEmpty())
        return invalidParam(context, "KMessageChannelWebviewJsApi::getMsgNotify");
    context.setResult({{"notify", !NarvBoxMessageRouter::instance()->isMsgCategoryIgnored(category)}});
}

void KMessageChannelWebviewJsApi::updateUnreadMsgNum(KxWebViewJSContext& context)
{
    const QVariantMap args = parseContextArgs(context);
    const qint64 total = std::max<qint64>(0, args.value("unreadCount").toLongLong());
    const qint64 quiet = std::min<qint64>(total, args.value("noNotifyCount").toLongLong());
    const qint64 notified = total - quiet;
    if (notified != 0)
        emit sigMsgUnreadCountChanged(quint64(notified), quint64(total));
    else
        emit sigMsgUnreadCountChanged(0, 0);
}

void KMessageChannelWebviewJsApi::getMsgVersion(KxWebViewJSContext& context)
{
    static const int version = std::max(10, narvbox::settings::messages::msgCenterMsgVersion.value());
    context.setResult({{"version", version}});
}

void KMessageChannelWebviewJsApi::getMsgConfig(KxWebViewJSContext&)
{
    pushResultToWeb("KNarvbox.Event.UpdateMsgConfig", false, msgConfig().object,
                    "KMessageChannelWebviewJsApi::getMsgConfig");
}

void KMessageChannelWebviewJsApi::reloadMsgConfig(KxWebViewJSContext&)
{
    KDrelUtil::instance()->reloadMessageConfig();
}

void KMessageChannelWebviewJsApi::setMsgWaitForUpdate(KxWebViewJSContext& context)
{
    const QVariantMap args = parseContextArgs(context);
    KDrelUtil::instance()->setMsgWaitForUpdate(args.value("msgId").toString(), args.value("waitForUpdate").toBool());
}

void KMessageChannelWebviewJsApi::isReportMsgEvent(KxWebViewJSContext& context)
{
    context.setResult({{"callstatus", "ok"}, {"isReportMsgEvent", true}});
}

// ---- Files

void KMessageChannelWebviewJsApi::sendFile(KxWebViewJSContext&)
{
    NarvBoxCoreBase* core = NarvBoxCoreBase::instance();
    if (!core)
        return;
    const QStringList paths = core->selectFilesByCloudFileDialog(tr("Send File"), false, true, "FD_NarvBox_SendFile");
    for (const QString& path : paths) {
        if (path.isEmpty())
            continue;
        const QFileInfo file(path);
        narv::drel::ShowFileShareDlgArg arg;
        arg.appName = QCoreApplication::applicationName().toStdString();
        arg.filePath = path.toStdString();
        arg.fileName = file.fileName().toStdString();
        if (file.exists()) {
            arg.fileSize = file.size();
            arg.lastModifyTime = file.lastModified().toSecsSinceEpoch();
        }
        arg.firstShowSetting = false;
        arg.tabId = 1;
        arg.extraParam = {{"source", narvbox::NarvBoxHelper::readShowMsgChannelSrc().toStdString()}};
        typedRequest("showFileShareDlg", std::move(arg)).send();
    }
}

void KMessageChannelWebviewJsApi::saveAs(KxWebViewJSContext& context)
{
    const QString recordId = parseContextArgs(context).value("record_id").toString();
    context.setResult({{"callstatus", recordId.isEmpty() ? "error" : "ok"}});
    if (!recordId.isEmpty())
        getTransferRecordInfo(recordId, "saveAs");
}

void KMessageChannelWebviewJsApi::openFilePosition(KxWebViewJSContext& context)
{
    const QString recordId = parseContextArgs(context).value("record_id").toString();
    context.setResult({{"callstatus", recordId.isEmpty() ? "error" : "ok"}});
    if (!recordId.isEmpty())
        getTransferRecordInfo(recordId, "openFilePosition");
}

void KMessageChannelWebviewJsApi::onSaveAs(bool ok, const QString&, const DrelIpcResult& result)
{
    const QString fileId = replyEntry(result, "file_id");
    const QString groupId = replyEntry(result, "group_id");
    if (ok && result.state == ResultState::Ok && !fileId.isEmpty() && !groupId.isEmpty())
        KCloudFileProxy::instance()->cloudItemsSaveAs(groupId, fileId);
}

void KMessageChannelWebviewJsApi::onOpenFilePosition(bool ok, const QString&, const DrelIpcResult& result)
{
    const QString fileId = replyEntry(result, "file_id");
    const QString groupId = replyEntry(result, "group_id");
    if (ok && result.state == ResultState::Ok && !fileId.isEmpty() && !groupId.isEmpty())
        KCloudFileProxy::instance()->openCloudDisk(groupId, fileId);
}

// ---- The account

void KMessageChannelWebviewJsApi::login(KxWebViewJSContext&)
{
    KDrelUtil::instance()->login();
}

void KMessageChannelWebviewJsApi::logout(KxWebViewJSContext&)
{
    KDrelUtil::instance()->logout();
}

void KMessageChannelWebviewJsApi::isLogin(KxWebViewJSContext& context)
{
    context.setResult({{"login", KDrelUtil::instance()->isLogined()}});
}

void KMessageChannelWebviewJsApi::getTempLoginStatus(KxWebViewJSContext& context)
{
    context.setResult({{"tempLogin", isTempLogin()}});
}

void KMessageChannelWebviewJsApi::getCurrentDeviceId(KxWebViewJSContext& context)
{
    context.setResult({{"device_id", KDcInfoCDetail::getHdid2()}});
}

void KMessageChannelWebviewJsApi::logoutRemoteDevice(KxWebViewJSContext& context)
{
    const QVariantMap args = parseContextArgs(context);
    const QString callback = args.value("callback").toString();
    const QString deviceId = args.value("deviceId").toString();
    if (callback.isEmpty() || deviceId.isEmpty())
        return invalidParam(context, "KMessageChannelWebviewJsApi::logoutRemoteDevice");
    m_callbacks.insert("KNarvbox.Event.LogoutRemoteDevice", callback);
    const QString callId = listRequest("logoutRemoteDevice", {deviceId})
                               .send(this, &KMessageChannelWebviewJsApi::onLogoutRemoteDeviceRequestFinish);
    if (!callId.isEmpty())
        m_remoteDeviceIds << callId;
}

void KMessageChannelWebviewJsApi::onLogoutRemoteDeviceRequestFinish(bool ok, const QString& callId, const KRpcResponse&)
{
    if (!m_remoteDeviceIds.removeOne(callId))
        return;
    pushResultToWeb("KNarvbox.Event.LogoutRemoteDevice", true, QStringLiteral("{\"result\":%1}").arg(ok ? 0 : -1),
                    "KMessageChannelWebviewJsApi::onLogoutRemoteDeviceRequestFinish");
}

void KMessageChannelWebviewJsApi::onLoginStatusChanged(bool loggedIn)
{
    pushResultToWeb("KNarvbox.Event.LoginStatusChanged", false,
                    QStringLiteral("{\"login\":%1}").arg(loggedIn ? "true" : "false"),
                    "KMessageChannelWebviewJsApi::onLoginStatusChanged");
    if (!loggedIn) {
        emit sigMsgUnreadCountChanged(0, 0);
        return;
    }
    m_switchListReceived = false;
    m_msgSwitches.clear();
    m_nextPos.clear();
    m_pageEnded.clear();
    m_pullMode.clear();
    m_listRequests.clear();
    m_unreadIds.clear();
    KDrelUtil::instance()->getMsgSwitchList();
    if (!m_handlersInited)
        onGetUnreadMsgList(500);
}

void KMessageChannelWebviewJsApi::onUserInfoChanged()
{
    pushResultToWeb("KNarvbox.Event.TempLoginStatusChanged", false,
                    QStringLiteral("{\"tempLogin\":%1}").arg(isTempLogin() ? "true" : "false"),
                    "KMessageChannelWebviewJsApi::onUserInfoChanged");
}

// ---- Web requests in the account's name

void KMessageChannelWebviewJsApi::authHttpRequestPlus(KxWebViewJSContext& context)
{
    const QVariantMap args = parseContextArgs(context);
    const QString callback = context.getValue("callback").toString();
    QString url = args.value("url").toString();
    if (url.isEmpty() || callback.isEmpty())
        return invalidParam(context, "KMessageChannelWebviewJsApi::authHttpRequestPlus");

    // "$entry(name)$" stands for the address of a site that the domain manager knows.
    static const QRegularExpression entry(QStringLiteral("\\$entry(.+)\\$"));
    const QRegularExpressionMatch match = entry.match(url);
    if (!match.hasMatch() && url.contains(QLatin1String("$entry(")))
        return invalidParam(context, "KMessageChannelWebviewJsApi::authHttpRequestPlus");
    if (match.hasMatch()) {
        const int start = int(match.capturedStart());
        const int end = int(url.indexOf('$', start + 1));
        const int nameLength = end - start - 8;
        if (end < 0 || nameLength < 0 || url.mid(start, 7) != QLatin1String("$entry("))
            return invalidParam(context, "KMessageChannelWebviewJsApi::authHttpRequestPlus");
        url.replace(start, end - start + 1, KDomainMgr::instance()->getDomainUrl(url.mid(start + 7, nameLength)));
    }
    QString requestKey = args.value("request_key").toString();
    if (requestKey.isEmpty())
        requestKey = "narvboxMsgRequest";
    int timeout = args.value("timeout").toInt();
    if (timeout < 1)
        timeout = kDefaultHttpTimeout;
    const QString requestId = KDrelUtil::instance()->sendAuthHttpRequestPlus(
        url, args.value("method").toString(), args.value("data").toString(), args.value("content_type").toString(),
        requestKey, args.value("auth_type").toInt(), timeout);
    if (!requestId.isEmpty())
        m_httpCallbacks.insert(requestId, callback);
}

void KMessageChannelWebviewJsApi::onAuthHttpRequestPlusCompelete(const QString& requestId, bool ok, int httpCode,
                                                                 const QString& responseType,
                                                                 const QString& responseData)
{
    const QString callback = m_httpCallbacks.take(requestId);
    if (callback.isEmpty())
        return;
    const QJsonObject answer{
        {"callstatus", ok ? "ok" : "failed"},
        {"data",
         QJsonObject{{"http_code", httpCode}, {"response_type", responseType}, {"response_data", responseData}}}};
    callbackToJS(callback, QString::fromUtf8(QJsonDocument(answer).toJson(QJsonDocument::Compact)));
}
