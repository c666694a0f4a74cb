/*
 * Sends requests to the cloud proxy and turns each usable reply into a signal, so that all
 * connected windows get the figures whichever of them asked. Replies come back to the onGet...
 * methods, which check them before they emit. Storage has three possible sources, chosen per
 * request, that end in the same signal. The router also follows sign-ins, because the message
 * switches are kept per user.
 */
#include "routers/message_router.h"

#include "cloudclient/cloud_file_proxy.h"
#include "cloudclient/drel_util.h"
#include "core/core_base.h"
#include "core/helpers/cloud_module_settings.h"
#include "core/helpers/conversions.h"
#include "core/helpers/debug_output.h"
#include "core/helpers/shell_pages.h"
#include "core/helpers/switches.h"
#include "core/settings/messages.h"
#include "platform/runtime/domain_manager.h"
#include "platform/runtime/json_helper.h"

#include <QCborMap>

using namespace narvbox::NarvBoxHelper;
using PyraLiteUi::KDrelUtil;

namespace {

using narvbox::settings::recentMsgIgnore;

// Two things must hold: the call itself went through, and the service reports "0" in its reply.
bool hasResult(bool ok, const KRpcResponse& response)
{
    return ok && response.value("ResultCode") == "0";
}

// Both kinds are accepted because a JSON number may arrive as either. A missing key or a number
// sent as text fails the test.
bool isNumber(const QCborValue& value)
{
    return value.isInteger() || value.isDouble();
}

} // namespace

// The first call builds the router, and as a QObject it then belongs to the thread that made that
// call.
NarvBoxMessageRouter* NarvBoxMessageRouter::instance()
{
    static NarvBoxMessageRouter router;
    return &router;
}

NarvBoxMessageRouter::NarvBoxMessageRouter()
{
    const KDrelUtil* util = KDrelUtil::instance();
    connect(util, &KDrelUtil::userLoginStatusChange, this, &NarvBoxMessageRouter::onUserLoginStatusChange);
    // The signal reports only later changes, so a user who signed in before the router existed is
    // picked up here.
    onUserLoginStatusChange(narvbox::isSignedIn());
}

void NarvBoxMessageRouter::onUserLoginStatusChange(bool loggedIn)
{
    // Signing out keeps the last user, whose switches go on being read and written until another
    // sign-in.
    if (loggedIn)
        m_ignoreSwitches.setUser(KDrelUtil::instance()->getUserId());
}

bool NarvBoxMessageRouter::isRecentMsgIgnored() const
{
    return recentMsgIgnore.value() == "1";
}

void NarvBoxMessageRouter::setRecentMsgIgnored(bool ignored)
{
    // "Not ignored" is stored as the absence of the setting, which isRecentMsgIgnored() reads as
    // false like any value but "1".
    if (ignored)
        recentMsgIgnore.set("1");
    else
        recentMsgIgnore.remove();
}

void NarvBoxMessageRouter::setScrollListViewToBottomFlag(bool toBottom)
{
    if (isDebugViewLogEnabled())
        debugOutput(QStringLiteral("discussion scroll NarvBoxMessageRouter::setScrollListViewToBottomFlag toBottom:%1")
                        .arg(toBottom));
    m_scrollListViewToBottom = toBottom;
}

void NarvBoxMessageRouter::openOnlineDocLink(const QString& linkId)
{
    openCloudDocsPage(CloudModuleHlp::domainUrlWithPath("sarnex_api_spec", "/p/" + percentEncoded(linkId)));
}

// ---- Storage

void NarvBoxMessageRouter::requestStorageInfo()
{
    // Outside the intranet, a company id such as "42" leads to that company's space, while an
    // empty id or "0" converts to 0 and leads to the plain storage query. In the intranet the
    // company id is not looked at: the space list is asked for unless this is the intranet
    // version, which uses the plain query too.
    KCloudFileProxy* proxy = KCloudFileProxy::instance();
    const bool inIntranet = KDomainMgr::instance()->isIntranet();
    if (!inIntranet && KDrelUtil::instance()->getCompanyId().toULongLong() != 0)
        proxy->getCompanySpaceWithApp({this, &NarvBoxMessageRouter::onGetCompanySpaceWithApp});
    else if (inIntranet && !isIntranetVersion())
        proxy->getCompanySpaceList({this, &NarvBoxMessageRouter::onGetCompanySpaceListFinished});
    else
        proxy->getStorageInfo({this, &NarvBoxMessageRouter::onGetCloudStorageFinished});
}

void NarvBoxMessageRouter::onGetCloudStorageFinished(bool ok, const QString&, const KRpcResponse& response)
{
    if (hasResult(ok, response))
        emit sigGetStorageInfoFinished(response.value("usedSize").toULongLong(),
                                       response.value("totalSize").toULongLong());
}

void NarvBoxMessageRouter::onGetCompanySpaceListFinished(bool ok, const QString&,
                                                         const GetCompanySpaceListResult& result)
{
    // The check for an empty list must come before front(), which is undefined on one. If there
    // are several spaces, the first alone is reported.
    if (!succeeded(ok, result) || result.spaces.empty())
        return;
    const CompanySpaceInfo& space = result.spaces.front();
    emit sigGetStorageInfoFinished(QString::fromStdString(space.used).toULongLong(),
                                   QString::fromStdString(space.total).toULongLong());
}

void NarvBoxMessageRouter::onGetCompanySpaceWithApp(bool ok, const QString&, const DrelIpcResult& result)
{
    if (!succeeded(ok, result))
        return;
    // Read as CBOR, since a QJsonValue would round a long id to a double.
    const QCborValue space = QCborMap::fromJsonObject(JsonHelper::convertStringToQJson(replyEntry(result, "response")));
    // toInteger() would turn a missing or wrongly typed field into 0, which would pass for a real
    // figure, so such a reply is dropped whole.
    if (!isNumber(space["comp_id"]) || !isNumber(space["usage"]) || !isNumber(space["total"]))
        return;
    // A reply for a company other than the present one is dropped, since the company can change
    // between request and reply. The ids are compared as text: 42 becomes "42".
    if (QString::number(space["comp_id"].toInteger()) == KDrelUtil::instance()->getCompanyId())
        emit sigGetStorageInfoFinished(space["usage"].toInteger(), space["total"].toInteger());
}

// ---- Membership and recommendations

void NarvBoxMessageRouter::requestCompanyVipInfo()
{
    KCloudFileProxy::instance()->getCompanyVipInfo({this, &NarvBoxMessageRouter::onGetCompanyVipInfoFinished});
}

void NarvBoxMessageRouter::onGetCompanyVipInfoFinished(bool ok, const QString&, const DrelIpcResult& result)
{
    if (succeeded(ok, result))
        emit sigGetCompanyVipInfoFinished(replyEntry(result, "name"), replyEntry(result, "expireTime").toULongLong(),
                                          replyEntry(result, "level").toUInt());
}

void NarvBoxMessageRouter::requestVipExpireInfo()
{
    KCloudFileProxy::instance()->getVipExpireInfo({this, &NarvBoxMessageRouter::onGetVipExpireInfoFinished});
}

void NarvBoxMessageRouter::onGetVipExpireInfoFinished(bool ok, const QString&, const KRpcResponse& response)
{
    // Besides the general code, this reply has a "result" of its own that must be "ok". All other
    // outcomes are signalled as false with zeros, so a waiting window always learns that the
    // request has ended.
    if (hasResult(ok, response) && response.value("result") == "ok")
        emit sigGetVipExpireInfoFinished(true, response.value("member_id").toUInt(),
                                         response.value("remain_time").toUInt());
    else
        emit sigGetVipExpireInfoFinished(false, 0, 0);
}

void NarvBoxMessageRouter::requestRecommendData()
{
    KCloudFileProxy::instance()->getNarvboxRecommendData({this, &NarvBoxMessageRouter::onGetRecommendDataFinished});
}

void NarvBoxMessageRouter::onGetRecommendDataFinished(bool ok, const QString&, const KRpcResponse& response)
{
    if (hasResult(ok, response))
        emit sigRecommendDataFinished(response.value("data"));
}

void NarvBoxMessageRouter::notifyRecommendClose()
{
    KCloudFileProxy::instance()->notifyNarvboxRecommendClose();
}
