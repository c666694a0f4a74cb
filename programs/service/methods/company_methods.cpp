#include "programs/service/methods/reader.h"
#include "programs/service/service.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace service {
namespace {

QString jsonText(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

const Account::Profile& companyProfile(const Account::Owner& owner)
{
    if (owner.profile.companyId.isEmpty())
        throw Failure{ErrorCode::NotFound, Service::tr("This is not a company account.")};
    return owner.profile;
}

/// The account's own company, when \a companyId names one at all.
const Account::Profile& namedCompany(const Account::Owner& owner, const QString& companyId)
{
    const Account::Profile& profile = companyProfile(owner);
    if (!companyId.isEmpty() && companyId != profile.companyId)
        throw Failure{ErrorCode::AccessDenied, Service::tr("The request is for another company.")};
    return profile;
}

Entries checkIsCompanyAdministrator(Service& service, const Entries& entries)
{
    const Account::Profile& profile = namedCompany(service.account.owner(), entries.value("companyId"));
    return {{"has_permission", profile.companyAdmin ? "true" : "false"}};
}

/// Administrators hold every permission of their company, members none.
Entries checkUserCompanyPermissions(Service& service, const Entries& entries)
{
    const Account::Profile& profile = namedCompany(service.account.owner(), entries.value("companyId"));
    if (entries.value("permissions").isEmpty())
        throw Failure{ErrorCode::InvalidArgument, Service::tr("The request names no permission.")};
    return {{"response", jsonText({{"is_has", profile.companyAdmin}})}};
}

/// The service knows no description of the company's services: the company is listed without one.
Entries getCompanyServiceSpace(Service& service, const Entries& entries)
{
    const Account::Profile& profile = companyProfile(service.account.owner());
    QJsonArray info;
    if (entries.value("companyIds").split(',').contains(profile.companyId))
        info.append(QJsonObject{{"id", profile.companyId.toLongLong()}});
    return {{"response", jsonText({{"info", info}})}};
}

/// The person's share is what the quota allows, and its usage what the files take; in a company whose space is one,
/// the person has no share, which the quota -1 tells.
Entries getCompanyUserAllocatedSpaceInfo(Reader& reader, const Entries& entries)
{
    const Account::Profile& profile = namedCompany(reader.owner(), entries.value("companyId"));
    const qint64 quota = profile.companySpaceMode == Account::kWholeCompanySpace ? -1 : reader.totalBytes();
    return {{"response", jsonText({{"quota", quota}, {"usage", reader.files.usedBytes()}})}};
}

/// Nothing here runs promotions, so every policy is empty.
Entries getPromoPolicy(Service&, const Entries&)
{
    return {{"response", jsonText({{"data", QJsonArray()}})}};
}

/// Nothing here chooses recommendations, so the answer holds none.
Entries getNarvboxRecommendData(Service&)
{
    return {{"ResultCode", "0"}, {"data", jsonText({{"result", "ok"}, {"data", QJsonObject()}})}};
}

/// There is no recommendation that a closed one would hold back.
Entries notifyNarvboxRecommendClose(Service&)
{
    return {{"ResultCode", "0"}};
}

} // namespace

void addCompanyMethods(MethodTable& methods)
{
    methods.add("checkIsCompanyAdministrator", checkIsCompanyAdministrator);
    methods.add("checkUserCompanyPermissions", checkUserCompanyPermissions);
    methods.add("getCompanyServiceSpace", getCompanyServiceSpace);
    methods.addReader("getCompanyUserAllocatedSpaceInfo", getCompanyUserAllocatedSpaceInfo);
    methods.add("getPromoPolicy", getPromoPolicy);
    methods.add("getNarvboxRecommendData", getNarvboxRecommendData);
    methods.add("notifyNarvboxRecommendClose", notifyNarvboxRecommendClose);
}

} // namespace service
