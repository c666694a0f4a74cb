/*
 * Drives a running service through test::Cloud and checks what it says about an account whose
 * company data the tests write to account.json. Each test that needs a company calls writeAccount,
 * which stores the JSON and returns once the proxy's login info shows the new company name; the
 * service is then questioned through proxy calls and named requests. Many answers carry a JSON
 * text in their "response" entry, which responseOf unpacks. One test also follows the space
 * figures that the service leaves in the registry for other programs. cleanup removes the file, so
 * no test inherits the company of the one before.
 */
#include "platform/os/paths.h"
#include "platform/runtime/registry.h"
#include "programs/service/failure.h"
#include "support/base/files.h"
#include "support/cloud/cloud.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using service::ErrorCode;

namespace {

// Text that is missing or not JSON gives an empty object instead of an error, so a failed request
// shows up as a failed comparison in the caller.
QJsonObject responseOf(const test::Answer<DrelIpcResult>& answer)
{
    return QJsonDocument::fromJson(cloud::entry(answer.resultMap, "response").toUtf8()).object();
}

} // namespace

/// The real service's answers about the account's company and its promotions, from account.json.
class CompanyTest : public QObject
{
    Q_OBJECT

    test::Cloud m_cloud;

    // The company's name is the sign that the new file has been read, so a second call within one
    // test needs a name other than the first. With "Acme" twice the wait would end at once on the
    // old data, which is why later rewrites use "Acme Pool" and "Acme Ltd".
    void writeAccount(const QByteArray& json)
    {
        test::writeFile(os::paths::configDir() + "/account.json", json);
        // The service reads the file when it starts, and again when it changes.
        QVERIFY(m_cloud.call<KRpcResponse>("getLoginInfo").ok);
        const QString company = QJsonDocument::fromJson(json).object().value("companyName").toString();
        QVERIFY(test::waitFor([&] { return m_cloud.proxy().loginInfo().companyName == company; }));
    }

private slots:
    void cleanup()
    {
        // aPersonalAccountHasNoCompanyAndNoPromotion writes no account of its own and depends on
        // the file being gone.
        QFile::remove(os::paths::configDir() + "/account.json");
        m_cloud.reset();
    }

    void anAdministratorHoldsTheCompanysPermissions()
    {
        writeAccount(R"({"companyId": 77, "companyName": "Acme", "companyAdmin": true, "quota": 4096,
                         "companyEmail": "office@acme.test", "companyCity": "Lyon", "companyFax": ""})");
        // These five bytes are the usage of 5 that the allocated space must report further down.
        m_cloud.upload("a", "12345");
        KCompanyInfoCache company;
        m_cloud.proxy().getUserCompanyInfo(company);
        // The id is asked from the service because the administrator must come back as the
        // signed-in user, not as a value from the JSON.
        const QString me = m_cloud.proxy().loginInfo().userId;
        // An administrator administers the company; what account.json does not tell stays empty.
        QCOMPARE(QStringList({company.companyName, company.companyId, company.email, company.city, company.adminId}),
                 QStringList({"Acme", "77", "office@acme.test", "Lyon", me}));
        QVERIFY(company.fax.isEmpty() && company.phoneNumber.isEmpty());

        QCOMPARE(
            cloud::entry(m_cloud.ask("checkIsCompanyAdministrator", {{"userId", me}, {"companyId", "77"}}).resultMap,
                         "has_permission"),
            "true");
        QCOMPARE(
            responseOf(
                m_cloud.ask("checkUserCompanyPermissions",
                            {{"permissions", "plus.org.all.departerment.edit"}, {"userId", me}, {"companyId", "77"}}))
                .value("is_has"),
            true);
        const QJsonObject allocated =
            responseOf(m_cloud.ask("getCompanyUserAllocatedSpaceInfo", {{"companyId", "77"}}));
        QCOMPARE(allocated.value("quota").toInt(), 4096);
        QCOMPARE(allocated.value("usage").toInt(), 5);
        // One company id was asked for, so the list holds one entry.
        QCOMPARE(
            responseOf(m_cloud.ask("getCompanyServiceSpace", {{"companyIds", "77"}})).value("info").toArray().size(),
            1);
    }

    void aMemberHoldsNoneAndAnotherCompanyIsRefused()
    {
        writeAccount(R"({"companyId": 77, "companyName": "Acme"})");
        const QString me = m_cloud.proxy().loginInfo().userId;
        QCOMPARE(
            cloud::entry(m_cloud.ask("checkIsCompanyAdministrator", {{"userId", me}, {"companyId", "77"}}).resultMap,
                         "has_permission"),
            "false");
        // The requests run while this array is built, so every answer is already in by the time
        // the loop checks the first. They cover a foreign company (78 or 1 instead of 77), a
        // foreign user, and a permission question that names neither permissions nor user.
        const std::pair<test::Answer<DrelIpcResult>, ErrorCode> refused[] = {
            {m_cloud.ask("checkIsCompanyAdministrator", {{"userId", me}, {"companyId", "78"}}),
             ErrorCode::AccessDenied},
            {m_cloud.ask("checkIsCompanyAdministrator", {{"userId", "other"}, {"companyId", "77"}}),
             ErrorCode::AccessDenied},
            {m_cloud.ask("checkUserCompanyPermissions", {{"companyId", "77"}}), ErrorCode::InvalidArgument},
            {m_cloud.ask("getCompanyUserAllocatedSpaceInfo", {{"companyId", "1"}}), ErrorCode::AccessDenied},
            // No package is named.
            {m_cloud.ask("getCompanyVipInfo"), ErrorCode::NotFound},
        };
        // A refusal must both fail and carry its exact code; a request that failed for another
        // reason would not pass.
        for (const auto& [answer, code] : refused) {
            QVERIFY(!answer.ok);
            QCOMPARE(ErrorCode(answer.state), code);
        }
    }

    void aShareOfTheSpaceIsLeftForThePanelsUnlessTheSpaceIsOne()
    {
        writeAccount(R"({"companyId": 77, "companyName": "Acme", "quota": 4096})");
        m_cloud.upload("a", "12345");
        const QString me = m_cloud.proxy().loginInfo().userId;
        // The key ends in the user's id, so the id has to be known before the key can be named.
        const qzr::RegistryKey share = qzr::RegistryKey::plugins().child("usercenter/space_with_allocated/" + me);
        // The service writes these values in its own time, so the test polls for the usage of 5
        // before it reads the total.
        QVERIFY(test::waitFor([&] { return share.value("space_used").toLongLong() == 5; }));
        QCOMPARE(share.value("space_total").toLongLong(), 4096);

        // The new name lets writeAccount notice the change. With mode 2 the allocated quota turns
        // from 4096 into -1 while the usage stays 5, and the values left in the registry must go.
        writeAccount(R"({"companyId": 77, "companyName": "Acme Pool", "quota": 4096, "companySpaceMode": 2})");
        QCOMPARE(m_cloud.proxy().loginInfo().companySpaceMode, 2);
        const QJsonObject allocated =
            responseOf(m_cloud.ask("getCompanyUserAllocatedSpaceInfo", {{"companyId", "77"}}));
        QCOMPARE(allocated.value("quota").toInt(), -1);
        QCOMPARE(allocated.value("usage").toInt(), 5);
        // Both values are tested in one condition, so the wait goes on while either of them is
        // still there.
        QVERIFY(test::waitFor([&] { return !share.contains("space_total") && !share.contains("space_used"); }));
    }

    void thePackageTellsItsExpiryOrLasts()
    {
        writeAccount(R"({"companyId": 77, "companyName": "Acme", "companyPackage": "Team",
                         "companyPackageExpiry": 1798761600})");
        const auto fixed = m_cloud.ask("getCompanyVipInfo");
        QCOMPARE(cloud::entry(fixed.resultMap, "name"), "Team");
        // The expiry is a number in account.json and comes back as text.
        QCOMPARE(cloud::entry(fixed.resultMap, "expireTime"), "1798761600");
        QCOMPARE(cloud::entry(fixed.resultMap, "level"), "1");

        writeAccount(R"({"companyId": 77, "companyName": "Acme Ltd", "companyPackage": "Team"})");
        // Without an expiry the same package answers level "1000" instead of "1"; the level is
        // what tells the two cases apart.
        QCOMPARE(cloud::entry(m_cloud.ask("getCompanyVipInfo").resultMap, "level"), "1000");
    }

    void aPersonalAccountHasNoCompanyAndNoPromotion()
    {
        QVERIFY(m_cloud.call<KRpcResponse>("getLoginInfo").ok);
        const QString me = m_cloud.proxy().loginInfo().userId;
        // Having no company is NotFound, unlike asking about somebody else's company, which is
        // AccessDenied.
        QCOMPARE(ErrorCode(m_cloud.ask("checkIsCompanyAdministrator", {{"userId", me}}).state), ErrorCode::NotFound);
        // An empty promotion and an empty recommendation are the truth.
        QCOMPARE(responseOf(m_cloud.ask("getPromoPolicy", {{"windowKey", "profile_company_space_buy"}})),
                 QJsonObject({{"data", QJsonArray()}}));
        // The answer's "data" is itself JSON text, and the object inside it has a "data" of its
        // own, hence the two steps below.
        const auto recommendation = m_cloud.call<KRpcResponse>("getNarvboxRecommendData");
        QCOMPARE(recommendation["ResultCode"], "0");
        QCOMPARE(QJsonDocument::fromJson(recommendation["data"].toUtf8()).object().value("data").toObject(),
                 QJsonObject());
        QCOMPARE(m_cloud.call<KRpcResponse>("notifyNarvboxRecommendClose")["ResultCode"], "0");
    }
};

NARVBOX_TEST(CompanyTest)
#include "company_test.moc"
