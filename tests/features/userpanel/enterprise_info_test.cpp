/*
 * Tests the enterprise information source against a scripted service. The replies are registered
 * first, then the shared config object is created, and each test signs a company user in or out
 * and reads the head, space and package records that result. Signal spies count how often a record
 * is announced. The config object, the signed-in user and the registered replies carry over from
 * one test to the next, so a test that needs a fresh round of requests signs out and in again.
 */
#include "features/userpanel/enterprise_info_config.h"
#include "support/client/client.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

namespace {

// The replies carry their JSON as a string under "response", so the object is serialised here
// before it is put in a reply.
QString json(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// One entry of a promotion's data list. The type is a parameter so that a test can pair a known
// key with a type that does not fit it.
QJsonObject text(const QString& key, const QString& value, const QString& type = "text")
{
    return {{"type", type}, {"key", key}, {"value", value}};
}

// Only the hash of this address is compared, so no picture has to be served there.
const QString kPicture = "http://127.0.0.1:1/head.svg";

/// The promotions and figures of a company that runs one of each.
QString promotion(const cloud::TextMap& entries)
{
    // The unusable entries come after the good ones on purpose: the empty text and the url without
    // a value would overwrite the earlier values if they were not skipped.
    if (entries.value("windowKey") == QLatin1String("pc_yun_educate_privilege"))
        return json({{"data", QJsonArray{text("text", "Try the plus package"), text("url", "http://head/"),
                                         text("color", "#112233", "picture"), text("picture", kPicture),
                                         text("text", ""), QJsonObject{{"type", "text"}, {"key", "url"}}}},
                     {"policy_id", 12},
                     {"task_id", "t7"}});
    // The answer for every other window key. It has no button address, so that field of the space
    // record has to stay empty.
    return json({{"data", QJsonArray{text("button_copy", "Buy space"), text("text", "ignored")}}, {"policy_id", 3}});
}

KDrelIpcLoginCache companyUser()
{
    KDrelIpcLoginCache login = test::ScriptedService::signedInUser();
    login.companyId = "77";
    login.companyName = "Acme";
    login.companyAccount = login.companyCloudDrive = true;
    return login;
}

} // namespace

/// The enterprise panel's information source: what it asks the service, what it keeps of the answers, and that
/// every record completes, also when an answer fails.
class EnterpriseInfoTest : public QObject
{
    Q_OBJECT

    test::Client m_cloud;
    // Borrowed from instance() and never deleted here; null until initTestCase() has run.
    KNarvBoxEnterpriseInfoConfig* m_config = nullptr;

    // Signing out first clears the records, so what a test reads afterwards comes from the new
    // round of requests. Replies must be changed before this call.
    void relogin()
    {
        m_cloud.signOut();
        m_cloud.signIn(companyUser());
        m_cloud.settle();
    }

private slots:
    void initTestCase()
    {
        m_cloud.signIn(companyUser());
        m_cloud.service.on("getPromoPolicy", [](const cloud::Call& call) {
            call.reply({{"response", promotion(call.entries())}});
        });
        m_cloud.service.replyTo("checkUserCompanyPermissions", {{"response", json({{"is_has", true}})}});
        m_cloud.service.replyTo("getCompanyUserAllocatedSpaceInfo",
                                {{"response", json({{"quota", 1 << 30}, {"usage", 1 << 20}})}});
        // Fetched only after the replies are in place, so that its requests find them.
        m_config = KNarvBoxEnterpriseInfoConfig::instance();
        m_cloud.settle();
    }

    void theAnswersFillEveryRecord()
    {
        QVERIFY(m_config->allReceived());

        const KNarvBoxEnterpriseHeadInfo head = m_config->head();
        QCOMPARE(head.text, "Try the plus package");
        QCOMPARE(head.url, "http://head/");
        // Of another type, and without value: skipped.
        QVERIFY(head.color.isEmpty());
        // The reply holds the number 12, and the record keeps it as text.
        QCOMPARE(head.policyId, "12");
        QCOMPARE(head.taskId, "t7");
        // The icon is keyed by the MD5 of its address in hexadecimal, not by the address itself.
        QCOMPARE(head.iconKey, QCryptographicHash::hash(kPicture.toLocal8Bit(), QCryptographicHash::Md5).toHex());

        const KNarvBoxEnterpriseSpaceInfo space = m_config->space();
        QCOMPARE(space.buttonCopy, "Buy space");
        QCOMPARE(space.policyId, "3");
        QVERIFY(space.buttonUrl.isEmpty());

        const KNarvBoxEnterprisePackageInfo package = m_config->package();
        QCOMPARE(package.spaceTotal, 1 << 30);
        QCOMPARE(package.spaceUsed, 1 << 20);
        // A member asks whether it may invite, and the service says so.
        QVERIFY(m_config->hasInvitePermission());

        const cloud::Call asked = m_cloud.service.calls("checkUserCompanyPermissions").last();
        QCOMPARE(asked.entries().value("companyId"), "77");
        QCOMPARE(asked.entries().value("permissions"), "plus.org.all.departerment.edit");
        QCOMPARE(m_cloud.service.calls("getPromoPolicy").last().entries().value("companyId"), "77");
    }

    void aFailedOrEmptyPromotionStillCompletes_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::newRow("failed") << true;
        QTest::newRow("empty") << false;
    }

    void aFailedOrEmptyPromotionStillCompletes()
    {
        QFETCH(bool, fails);
        // The flag is captured by value because the handler stays registered after this function
        // has returned.
        m_cloud.service.on("getPromoPolicy", [fails](const cloud::Call& call) {
            if (fails)
                call.fail("offline");
            else
                call.reply({{"response", ""}});
        });
        // Both spies are set before the new sign-in, so they also count the signals that announce
        // the cleared records.
        QSignalSpy spaces(m_config, &KNarvBoxEnterpriseInfoConfig::requestedEnterpriseSpaceConfig);
        QSignalSpy heads(m_config, &KNarvBoxEnterpriseInfoConfig::requestedEnterpriseHeadConfig);
        relogin();

        QVERIFY(m_config->allReceived());
        // The cleared records, then the completed ones.
        QCOMPARE(spaces.count(), 3);
        QCOMPARE(heads.count(), 3);
        QVERIFY(m_config->space().buttonCopy.isEmpty());
        QVERIFY(m_config->head().text.isEmpty());
    }

    void oneSpaceRequestIsInFlightAndANegativeQuotaKeepsTheFigures()
    {
        m_cloud.service.hold("getCompanyUserAllocatedSpaceInfo");
        relogin();
        // Counted after the sign-in, so it includes the request now being held. The two refreshes
        // must leave the number as it is.
        const int sent = m_cloud.sent("getCompanyUserAllocatedSpaceInfo");
        m_config->refreshPackageInfo();
        m_config->refreshPackageInfo();
        m_cloud.settle();
        QCOMPARE(m_cloud.sent("getCompanyUserAllocatedSpaceInfo"), sent);
        QVERIFY(!m_config->allReceived());

        QSignalSpy packages(m_config, &KNarvBoxEnterpriseInfoConfig::requestedEnterprisePackageConfig);
        // Answers the held request by hand. With a quota of -1 the usage of 5 is not taken over
        // either: the figure stays 0, the signal's second argument is false, and the record still
        // counts as received.
        m_cloud.service.calls("getCompanyUserAllocatedSpaceInfo")
            .last()
            .reply({{"response", json({{"quota", -1}, {"usage", 5}})}});
        m_cloud.settle();
        QCOMPARE(packages.count(), 1);
        QCOMPARE(packages[0][1].toBool(), false);
        QCOMPARE(m_config->package().spaceUsed, 0);
        QVERIFY(m_config->allReceived());
    }

    void theAccountTellsTheRoleAndThePackage()
    {
        KDrelIpcLoginCache admin = companyUser();
        admin.companyAdmin = true;
        admin.companyPackage = "Team";
        // The extra minute makes up for the time that passes before the days are counted, so that
        // ten full days are still left then.
        admin.companyPackageExpiry = QDateTime::currentDateTime().addDays(10).addSecs(60).toSecsSinceEpoch();
        admin.companyMemberCount = 12;
        admin.companyMemberLimit = 50;
        // Taken before the sign-in, so that any permission request it caused would show as a
        // difference.
        const int asked = m_cloud.sent("checkUserCompanyPermissions");
        m_cloud.signOut();
        m_cloud.signIn(admin);
        m_cloud.settle();

        const KNarvBoxEnterprisePackageInfo package = m_config->package();
        QCOMPARE(package.role, 2);
        QCOMPARE(package.packageName, "Team");
        QVERIFY(!package.isFreePackage);
        QCOMPARE(package.daysLeft, 10);
        QCOMPARE(package.memberCount, 12);
        QCOMPARE(package.memberLimit, 50);
        // An administrator may invite without asking.
        QVERIFY(m_config->hasInvitePermission());
        QCOMPARE(m_cloud.sent("checkUserCompanyPermissions"), asked);

        // A change of the package alone is news of the company too.
        QSignalSpy packages(m_config, &KNarvBoxEnterpriseInfoConfig::requestedEnterprisePackageConfig);
        admin.companyPackage.clear();
        admin.companyPackageExpiry = 0;
        // Signs in again without signing out, so the package and its end are all that differs from
        // the account before.
        m_cloud.signIn(admin);
        m_cloud.settle();
        QVERIFY(!packages.isEmpty());
        QVERIFY(m_config->package().isFreePackage);
        QCOMPARE(m_config->package().daysLeft, 0);
    }

    // Qt Test runs the functions in the order of their declaration, so no later test finds the
    // user signed out.
    void aSignOutClearsEverything()
    {
        m_cloud.signOut();
        m_cloud.settle();
        QVERIFY(!m_config->allReceived());
        QCOMPARE(m_config->package().spaceTotal, 0);
        QVERIFY(m_config->space().buttonCopy.isEmpty());
    }
};

NARVBOX_TEST(EnterpriseInfoTest)
#include "enterprise_info_test.moc"
