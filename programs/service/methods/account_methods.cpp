#include "programs/service/service.h"
#include "programs/service/store/options.h"
#include "schema/results_types.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>

namespace service {
namespace {

/// The level of a package that does not run out, and of one that does.
const char kLastingLevel[] = "1000";
const char kFixedTermLevel[] = "1";
/// The expiry told of a lasting package, which the add-on shows by its name alone.
constexpr qint64 kNeverEnds = 0xFFFFFFFF;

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
                            account.profile().companyId,
                            Options(service.storage.database).text(option::kRoamingMode, option::kManualRoaming)};
    return {{"loginInfo", parts.join('|')},
            {"userId", account.userId()},
            {"regDays", QString::number(account.daysSinceRegistration())}};
}

Entries getStorageInfo(Reader& reader)
{
    return {{"ResultCode", "0"},
            {"usedSize", QString::number(reader.files.usedBytes())},
            {"totalSize", QString::number(reader.totalBytes())},
            // Without a quota the total is what the disk holds, which the person should not take for a quota.
            {"onDisk", reader.owner().profile.quota ? "0" : "1"}};
}

template <typename Side>
void requireCompany(const Side& side)
{
    if (!side.isCompany())
        throw Failure{ErrorCode::NotFound, Service::tr("This is not a company account.")};
}

GetCompanySpaceListResult getCompanySpaceList(Reader& reader)
{
    requireCompany(reader);
    GetCompanySpaceListResult result;
    CompanySpaceInfo& space = result.spaces.emplace_back();
    space.used = std::to_string(reader.files.usedBytes());
    space.total = std::to_string(reader.totalBytes());
    return result;
}

/// The company's package as account.json names it. One without an expiry has the level whose name stands alone.
Entries getCompanyVipInfo(Service& service, const Entries&)
{
    requireCompany(service.account);
    const Account::Profile& profile = service.account.profile();
    if (profile.companyPackage.isEmpty())
        throw Failure{ErrorCode::NotFound, Service::tr("No package of the company is known.")};
    const bool lasting = profile.companyPackageExpiry == 0;
    return {{"name", profile.companyPackage},
            {"expireTime", QString::number(lasting ? kNeverEnds : profile.companyPackageExpiry)},
            {"level", lasting ? kLastingLevel : kFixedTermLevel}};
}

Entries getCompanySpaceWithApp(Reader& reader)
{
    requireCompany(reader);
    const QJsonObject response{{"comp_id", reader.owner().profile.companyId.toLongLong()},
                               {"usage", reader.files.usedBytes()},
                               {"total", reader.totalBytes()}};
    return {{"response", QJsonDocument(response).toJson(QJsonDocument::Compact)}};
}

/// The local membership does not run out: no membership of the account has an expiry to tell. Answers the generic
/// request, with "data", and the string-list one, with "ResultCode", alike.
Entries getVipExpireInfo(Service&)
{
    const QJsonObject data{{"server_time", QDateTime::currentSecsSinceEpoch()}, {"vips", QJsonArray()}};
    return {{"ResultCode", "0"}, {"result", "ok"}, {"data", QJsonDocument(data).toJson(QJsonDocument::Compact)}};
}

/// Nothing here fetches recommendations for the upgrade button, so there is none.
Entries getVipUpgradeBtnRecommandInfo(Service&)
{
    return {{"result", "ok"}};
}

/// Files have no limit of their own: the largest file is one that fills the account's space.
Entries getUserPrivilegeData(Service& service, const Entries&)
{
    return {{"filesize_limit", QString::number(service.account.totalBytes())}};
}

} // namespace

void addAccountMethods(MethodTable& methods)
{
    methods.add("login", login, MethodTable::Access::Anybody);
    methods.add("logout", logout, MethodTable::Access::Anybody);
    methods.add("activePullCloudPrivilegedData", activePullCloudPrivilegedData, MethodTable::Access::Anybody);
    methods.add("getLoginInfo", getLoginInfo);
    methods.add("getVipExpireInfo", getVipExpireInfo);
    methods.add("getVipUpgradeBtnRecommandInfo", getVipUpgradeBtnRecommandInfo);
    methods.add("getCompanyVipInfo", getCompanyVipInfo);
    methods.add("getUserPrivilegeData", getUserPrivilegeData);
    methods.addReader("getStorageInfo", getStorageInfo, MethodTable::Access::SignedIn, MethodTable::Length::Short);
    methods.addReader("getCompanySpaceList", getCompanySpaceList, MethodTable::Access::SignedIn,
                      MethodTable::Length::Short);
    methods.addReader("getCompanySpaceWithApp", getCompanySpaceWithApp);
}

} // namespace service
