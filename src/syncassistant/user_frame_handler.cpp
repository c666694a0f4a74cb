/*
 * Answers the page's account calls and pushes account changes to it as events. getVipType and
 * upgradeVip answer through the call's callback, while the space and expiry requests run
 * asynchronously and end in handlers that raise an event. Signals connected in the constructor
 * raise events too, with no call from the page. Expiry data from a reply and from a notification
 * meet in noticeVipExpiry, so the page sees one shape for both.
 */
#include "syncassistant/user_frame_handler.h"

#include "cloudclient/drel_util.h"
#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "core/helpers/cloud_space.h"
#include "platform/cloud/codec.h"
#include "platform/runtime/logger.h"
#include "web/calls/page_call.h"

#include <QJsonDocument>

using PyraLiteUi::KDrelUtil;

namespace narvbox {

namespace {

// Empty text, or text that is no whole number, gives 0, so an entry missing from a reply reads as
// zero or false.
qint64 numberOf(const QString& text)
{
    return text.toLongLong();
}

} // namespace

KUserFrameJsHandler::KUserFrameJsHandler(QObject* parent, KxWebViewAsynJSObject* jsObject, QWidget* owner)
    : KxWebViewJSApiHandler(parent, jsObject)
    , m_owner(owner)
{
    if (NarvBoxCloudSvr* service = narvbox::cloudSvr())
        connect(service, &NarvBoxCloudSvr::vipInfoUpdated, this, &KUserFrameJsHandler::onUserVipInfoUpdate);
    KDrelUtil* util = KDrelUtil::instance();
    connect(util, &KDrelUtil::sigNotifyActionsMapDefault, this, &KUserFrameJsHandler::onNotifyActionsMapDefault);
    connect(util, &KDrelUtil::userLoginStatusChange, this, &KUserFrameJsHandler::onLoginStatusChanged);
}

void KUserFrameJsHandler::getVipType(KxWebViewJSContext& context)
{
    const auto call = PageCall::withCallback(this, context);
    if (!call)
        return;
    KxLoggerLite::writeInfo("narvbox", QString("fileTansfer getVipType callBack:%1").arg(call->callbackName()));
    const NarvBoxCloudSvr* service = narvbox::cloudSvr();
    // Without the service the page hears so, rather than waiting for ever.
    call->answer(service ? answers::okResult({{"vipInfo", service->vipFlags()}})
                         : answers::errorResult("no cloud service"));
}

void KUserFrameJsHandler::upgradeVip(KxWebViewJSContext& context)
{
    const auto call = PageCall::withCallback(this, context);
    if (!call)
        return;
    // These three are required and checked before anything is sent; the remaining fields are
    // optional.
    const QString source = call->text("csource");
    const QString payConfig = call->text("payconfig");
    const QString position = call->text("position");
    if (source.isEmpty() || payConfig.isEmpty() || position.isEmpty())
        return call->answer(answers::invalidParamResult());
    // The component fills both appname and component. With "a", "b" and "c" for source, payConfig
    // and position and no component, the text becomes
    // "a&payconfig=b&position=c&appname=daziva_vevereze&component=daziva_vevereze".
    QString component = call->text("component");
    if (component.isEmpty())
        component = "daziva_vevereze";
    if (narvbox::cloudSvr()) {
        // In one pass, so that a "%2" that the page wrote stays as it is.
        QString parameters =
            QString("%1&payconfig=%2&position=%3&appname=%4&component=%4").arg(source, payConfig, position, component);
        for (const char* key : {"biz_pay", "biz_content", "sku_key"}) {
            if (const QString value = call->text(key); !value.isEmpty())
                parameters += QString("&%1=%2").arg(key, value);
        }
        listRequest("showUpgradeVip", {parameters, {}}).send();
    }
    // The request above is sent without a handler, so this answer does not carry its outcome.
    call->answer(answers::okResult());
}

// The callback is only checked for here: the figures reach the page through the event that
// onGetCloudStorageFinished raises.
void KUserFrameJsHandler::getCloudSpaceSize(KxWebViewJSContext& context)
{
    if (!PageCall::withCallback(this, context))
        return;
    if (narvbox::cloudSvr())
        listRequest("getStorageInfo", {KDrelUtil::instance()->getUserId()})
            .send(this, &KUserFrameJsHandler::onGetCloudStorageFinished);
}

void KUserFrameJsHandler::getVipExpiredInfoList(KxWebViewJSContext&)
{
    genericRequest("getVipExpireInfoEx").send(this, &KUserFrameJsHandler::onGetVipExpireInfoExFinished);
}

void KUserFrameJsHandler::onGetCloudStorageFinished(bool ok, const QString&, const KRpcResponse& response)
{
    quint64 used = 0;
    quint64 total = 0;
    // A failed call and a ResultCode other than "0" both fall back to the cache, so the page gets
    // an event either way.
    const bool answered = ok && response.value("ResultCode") == "0";
    if (answered) {
        used = numberOf(response.value("usedSize"));
        total = numberOf(response.value("totalSize"));
    } else {
        readCloudSpaceCache(used, total);
    }
    // The total goes out under both spellings, which must stay equal. The casts are needed because
    // QJsonValue takes a qint64 but has no constructor for quint64.
    QJsonObject figures{{"totleSize", qint64(total)}, {"usedSize", qint64(used)}, {"totalSize", qint64(total)}};
    // A total that is what this computer's disk holds is no quota, and the page must not show it as one.
    if (answered && response.value("onDisk") == "1")
        figures.insert("onDisk", true);
    raiseEvent("event.userFrame.cloudSpaceSize", figures);
}

// Unlike the storage reply, a failed one here raises no event.
void KUserFrameJsHandler::onGetVipExpireInfoExFinished(bool ok, const QString&, const DrelIpcResult& result)
{
    if (succeeded(ok, result))
        noticeVipExpiry(cloud::toQt(result.resultMap));
}

void KUserFrameJsHandler::onNotifyActionsMapDefault(const QMap<QString, QString>& actions)
{
    if (actions.value("type") == "notifyUpdateVipExpireInfo")
        noticeVipExpiry(actions);
}

void KUserFrameJsHandler::noticeVipExpiry(const QMap<QString, QString>& entries)
{
    // The entry is itself JSON text whose object holds the list under the same name again, as in
    // {"expireList": [1, 2]}, which yields [1, 2]. Text that does not parse gives an empty object,
    // hence an undefined value, which is turned into null below.
    const QJsonValue expiries =
        QJsonDocument::fromJson(entries.value("expireList").toUtf8()).object().value("expireList");
    raiseEvent("event.userFrame.vipExpiredDataChange",
               QJsonObject{{"memberId", int(numberOf(entries.value("memberId")))},
                           {"isExpiring", numberOf(entries.value("isExpiring")) != 0},
                           {"isExpired", numberOf(entries.value("isExpired")) != 0},
                           {"expireDays", int(numberOf(entries.value("expireDays")))},
                           // A missing list is null: an undefined value would leave the key out.
                           {"expireList", expiries.isUndefined() ? QJsonValue() : expiries}});
}

void KUserFrameJsHandler::onLoginStatusChanged(bool isLogin)
{
    raiseEvent("event.userFrame.loginStatusChange", QJsonObject{{"isLogin", isLogin}});
}

void KUserFrameJsHandler::onUserVipInfoUpdate()
{
    // This event carries the type's name under "vipType", whereas getVipType answers with the
    // flags under "vipInfo".
    if (const NarvBoxCloudSvr* service = narvbox::cloudSvr())
        raiseEvent("event.userFrame.vipInfoChange", QJsonObject{{"vipType", service->vipTypeName()}});
}

} // namespace narvbox
