#include "programs/service/service.h"

#include <QJsonArray>
#include <QJsonDocument>

// The account as the sync assistant's header and user panel show it.
namespace service {
namespace {

QString jsonText(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

/// The local membership has no end, so nothing of it expires; "memberId" is the membership's code. A change of the
/// membership is pushed as "notifyUpdateVipExpireInfo".
Entries getVipExpireInfoEx(Service& service, const Entries&)
{
    return {{"memberId", service.account.userType()},
            {"isExpiring", "0"},
            {"isExpired", "0"},
            {"expireDays", "0"},
            {"isLessthan24Hours", "0"},
            {"expireList", jsonText({{"expireList", QJsonArray()}})}};
}

/// The thresholds at which the user panel warns of little room are a setting of the online service; the local one has
/// none, and the empty list leaves the add-on's own.
Entries getSpaceInfoConfig(Service&, const Entries&)
{
    return {{"response", jsonText({{"data", QJsonObject{{"data", QJsonArray()}}}})}};
}

} // namespace

void addSyncAssistantAccountMethods(MethodTable& methods)
{
    methods.add("getVipExpireInfoEx", getVipExpireInfoEx);
    methods.add("getSpaceInfoConfig", getSpaceInfoConfig);
}

} // namespace service
