#include "programs/service/service.h"
#include "schema/results_types.h"

#include <QJsonDocument>

namespace service {
namespace {

/// Nothing here records or uploads the files that a person opens elsewhere.
const char kRoamingMode[] = "manual";

void login(Service& service)
{
    service.account.setSignedIn(true);
}

void logout(Service& service)
{
    service.account.setSignedIn(false);
}

void activePullCloudPrivilegedData(Service& service)
{
    service.account.reload();
}

Entries getLoginInfo(Service& service)
{
    const Account& account = service.account;
    const QStringList parts{account.userId(), QString(account.profile().name).remove('|'), account.userType(),
                            account.profile().companyId, kRoamingMode};
    return {{"loginInfo", parts.join('|')},
            {"userId", account.userId()},
            {"regDays", QString::number(account.daysSinceRegistration())}};
}

Entries getRoamingMode(Service&)
{
    return {{"roamingmode", kRoamingMode}};
}

Entries getStorageInfo(Service& service)
{
    return {{"ResultCode", "0"},
            {"usedSize", QString::number(service.files.usedBytes())},
            {"totalSize", QString::number(service.account.totalBytes())}};
}

void requireCompany(const Service& service)
{
    if (!service.account.isCompany())
        throw Failure{ErrorCode::NotFound, Service::tr("This is not a company account.")};
}

GetCompanySpaceListResult getCompanySpaceList(Service& service)
{
    requireCompany(service);
    GetCompanySpaceListResult result;
    CompanySpaceInfo& space = result.spaces.emplace_back();
    space.used = std::to_string(service.files.usedBytes());
    space.total = std::to_string(service.account.totalBytes());
    return result;
}

Entries getCompanySpaceWithApp(Service& service)
{
    requireCompany(service);
    const QJsonObject response{{"comp_id", service.account.profile().companyId.toLongLong()},
                               {"usage", service.files.usedBytes()},
                               {"total", service.account.totalBytes()}};
    return {{"response", QJsonDocument(response).toJson(QJsonDocument::Compact)}};
}

} // namespace

void addAccountMethods(MethodTable& methods)
{
    methods.add("login", login, MethodTable::Access::Anybody);
    methods.add("logout", logout, MethodTable::Access::Anybody);
    methods.add("activePullCloudPrivilegedData", activePullCloudPrivilegedData, MethodTable::Access::Anybody);
    methods.add("getLoginInfo", getLoginInfo);
    methods.add("getRoamingMode", getRoamingMode);
    methods.add("getStorageInfo", getStorageInfo);
    methods.add("getCompanySpaceList", getCompanySpaceList);
    methods.add("getCompanySpaceWithApp", getCompanySpaceWithApp);
}

} // namespace service
