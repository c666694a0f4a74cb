/*
 * Checks how the tracker picks one membership out of the service's expiry answer, how it reports
 * the days left or passed, and when it asks again. Choosing is tested directly on answer texts
 * through readExpiryAnswer. The other tests go the whole way: the main window comes to the front,
 * the tracker sends its request, the test answers it by hand, and the tracked membership or the
 * emitted signals are compared. init holds the two service calls so that no answer arrives before
 * a test gives it.
 */
#include "header_fixture.h"
#include "mainwindow/header/vip_expiry_tracker.h"

#include <QSignalSpy>

using Tracker = KNarvBoxVipExpiryTracker;
using Membership = Tracker::Membership;

// Lets a Membership be a column of test data, which travels as a QVariant. It has to stand outside
// the unnamed namespace.
Q_DECLARE_METATYPE(Membership)

namespace {

QString expiryData(const QString& vips, const QString& serverTime = "1000")
{
    // Both places are filled in one pass, so a percent sign within the entries is not taken for a
    // place. With the default time, entries ending at 1000 or before count as expired.
    return QString(R"({"server_time": %1, "vips": [%2]})").arg(serverTime, vips);
}

QString entry(qint64 memberId, qint64 expiry)
{
    // Takes 64-bit numbers so that rows can also hold ids that do not fit in 32 bits.
    return QString(R"({"memberid": %1, "expire_time": %2})").arg(memberId).arg(expiry);
}

} // namespace

class HeaderVipExpiryTest : public QObject
{
    Q_OBJECT

    test::HeaderFixture m_cloud;

    /// Answers the tracker's next expiry request with \a data.
    void answerExpiry(const QString& data)
    {
        // Needs a request that is held or still to come; the settling afterwards lets the tracker
        // take the answer in before the test looks at it.
        m_cloud.service.next("getVipExpireInfo").reply(cloud::TextMap{{"result", "ok"}, {"data", data}});
        m_cloud.settle();
    }

private slots:
    void init()
    {
        // Runs before each test and each data row, so a test that signs out does not affect the
        // next.
        m_cloud.signIn();
        m_cloud.service.hold("getVipExpireInfo");
        m_cloud.service.hold("getVipUpgradeBtnRecommandInfo");
    }

    void tracksTheRunningMembershipThatEndsFirst_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<Membership>("tracked");
        // At server time 1000 only id 2, ending at 5000, still runs, so it wins although the
        // others end earlier.
        QTest::newRow("one running among expired")
            << expiryData(entry(1, 900) + "," + entry(2, 5000) + "," + entry(3, 800)) << Membership{5000, 2};
        QTest::newRow("all expired: the last to end")
            << expiryData(entry(1, 900) + "," + entry(2, 700) + "," + entry(3, 999)) << Membership{999, 3};
        QTest::newRow("all expired at once: the greatest id")
            << expiryData(entry(4, 900) + "," + entry(9, 900) + "," + entry(2, 900)) << Membership{900, 9};
        // Ids 5 and 7 both end at 3000, before id 6 at 4000; the tie goes to 7.
        QTest::newRow("running at the same time: the greatest id")
            << expiryData(entry(5, 3000) + "," + entry(7, 3000) + "," + entry(6, 4000)) << Membership{3000, 7};
        QTest::newRow("ending at the server's time counts as expired")
            << expiryData(entry(1, 1000) + "," + entry(2, 1500)) << Membership{1500, 2};
        // The earlier end of 2000 is forgotten: the last entry of id 3 counts, with 1800.
        QTest::newRow("a later entry of an id replaces the earlier")
            << expiryData(entry(3, 2000) + "," + entry(3, 1800)) << Membership{1800, 3};
        // Read as 32 unsigned bits, -1 becomes 4294967295 and so beats 5.
        QTest::newRow("ids compare unsigned")
            << expiryData(entry(-1, 900) + "," + entry(5, 900)) << Membership{900, 0xFFFFFFFF};
        QTest::newRow("empty list") << expiryData("") << Membership{};
        QTest::newRow("not JSON") << "{vips" << Membership{};
        QTest::newRow("a failed call") << "" << Membership{};
        QTest::newRow("an id in text") << expiryData(R"({"memberid": "1", "expire_time": 5000})") << Membership{};
        // Must be refused, not cut down: the lower 32 bits of 5000000000 would make a
        // valid-looking id 705032704.
        QTest::newRow("an id past 32 bits") << expiryData(entry(5'000'000'000, 5000)) << Membership{};
        QTest::newRow("an entry that is no object") << expiryData("4") << Membership{};
    }

    void tracksTheRunningMembershipThatEndsFirst()
    {
        QFETCH(QString, data);
        QFETCH(Membership, tracked);
        QCOMPARE(Tracker::readExpiryAnswer(data.toStdString()), tracked);
    }

    void reportsTheDaysLeftOrPassed_data()
    {
        QTest::addColumn<int>("daysAhead");
        QTest::addColumn<QString>("signal");
        QTest::addColumn<int>("days");
        QTest::addColumn<bool>("expired");
        // Thirty days is the last count that is still "expiring"; one more falls to "without".
        QTest::newRow("30 days ahead") << 30 << "expiring" << 30 << false;
        QTest::newRow("31 days ahead") << 31 << "without" << 31 << false;
        QTest::newRow("later today") << 0 << "expiring" << 0 << false;
        QTest::newRow("5 days ago") << -5 << "expired" << 5 << true;
        QTest::newRow("40 days ago") << -40 << "without" << 40 << true;
    }

    void reportsTheDaysLeftOrPassed()
    {
        QFETCH(int, daysAhead);
        QFETCH(QString, signal);
        QFETCH(int, days);
        QFETCH(bool, expired);

        const QDateTime now(QDate(2026, 6, 15), QTime(9, 0));
        // For the row of zero days an hour is added, as the end would otherwise fall exactly on
        // the present moment.
        const QDateTime end = now.addDays(daysAhead).addSecs(daysAhead == 0 ? 3600 : 0);
        Tracker tracker(m_cloud.mainWindow);
        QStringList emitted;
        QVariantList counted;
        connect(&tracker, &Tracker::sigExpiredWithinSetDaysCount, &tracker, [&](quint32 id, quint32 n) {
            emitted << "expired";
            QCOMPARE(id, 7u);
            // The count comes without a sign, so five days ago is 5; whether it has passed is told
            // apart by the signal or its flag.
            QCOMPARE(n, quint32(days));
        });
        connect(&tracker, &Tracker::sigExpiringWithinSetDaysCount, &tracker, [&](quint32 id, quint32 n) {
            emitted << "expiring";
            QCOMPARE(id, 7u);
            QCOMPARE(n, quint32(days));
        });
        connect(&tracker, &Tracker::sigExpireWithoutSetDays, &tracker, [&] { emitted << "without"; });
        connect(&tracker, &Tracker::sigExpireDaysCount, &tracker, [&](quint32 id, quint32 n, bool passed) {
            emitted << "count";
            counted = {id, n, passed};
        });

        // Before an answer there is no membership to report on, so no signal may come.
        tracker.reportExpiry(now);
        QVERIFY(emitted.isEmpty());

        emit m_cloud.mainWindow->windowShowToFront();
        // The answer's server time is still 1000, long before any of these ends, so the entry
        // counts as running when it is chosen; the days are worked out from the time given to
        // reportExpiry.
        answerExpiry(expiryData(entry(7, end.toSecsSinceEpoch())));
        tracker.reportExpiry(now);
        // The specific signal comes first and the general count after it.
        QCOMPARE(emitted, QStringList({signal, "count"}));
        QCOMPARE(counted, QVariantList({7u, quint32(days), expired}));
    }

    void asksOnceAtTheFirstShowAndAgainAfterARenewal()
    {
        // The fixture is shared by the tests, so counts are compared with those at the start.
        const int before = m_cloud.sent("getVipExpireInfo");
        const int recommendations = m_cloud.sent("getVipUpgradeBtnRecommandInfo");
        Tracker tracker(m_cloud.mainWindow);
        emit m_cloud.mainWindow->windowShowToFront();
        // The second show must not send another request.
        emit m_cloud.mainWindow->windowShowToFront();
        answerExpiry(expiryData(entry(7, 5000)));
        QCOMPARE(tracker.tracked(), (Membership{5000, 7}));
        // Every answer is followed by the upgrade button's request.
        QCOMPARE(m_cloud.sent("getVipUpgradeBtnRecommandInfo"), recommendations + 1);

        // Lists id 3 with a later end beside id 7: only a new end of the tracked id 7 makes a
        // renewal.
        const auto renewal = [](qint64 expiry) {
            return QMap<QString, QString>{
                {"vipInfo", QString(R"({"vip": {"enabled": [%1, %2]}})").arg(entry(3, 9999), entry(7, expiry))}};
        };
        tracker.onVipInfoChanged(renewal(5000));
        tracker.onVipInfoChanged({{"vipInfo", R"({"vip": {}})"}});
        // Neither the same end of 5000 nor an account without enabled memberships is a reason to
        // ask.
        QCOMPARE(m_cloud.sent("getVipExpireInfo"), before + 1);

        // A renewal within five seconds of the last request waits for the next occasion; after them, it asks.
        tracker.onVipInfoChanged(renewal(6000));
        QCOMPARE(m_cloud.sent("getVipExpireInfo"), before + 1);
        // Repeats the report until the five seconds are over; it stops at the first new request,
        // so exactly one is added.
        QVERIFY(test::waitFor([&] {
            tracker.onVipInfoChanged(renewal(6000));
            return m_cloud.service.calls("getVipExpireInfo").size() == before + 2;
        }));
        answerExpiry(expiryData(entry(7, 6000)));
        QCOMPARE(tracker.tracked(), (Membership{6000, 7}));
    }

    void forgetsTheMembershipAtSignOut()
    {
        Tracker tracker(m_cloud.mainWindow);
        emit m_cloud.mainWindow->windowShowToFront();
        answerExpiry(expiryData(entry(7, 5000)));
        QVERIFY(tracker.tracked().isSet());
        // Listens before the sign-out, so that its report cannot be missed.
        QSignalSpy reports(m_cloud.util, &PyraLiteUi::KDrelUtil::userLoginStatusChange);
        m_cloud.signOut();
        QVERIFY(test::waitFor([&] { return !reports.isEmpty(); }));
        QVERIFY(!tracker.tracked().isSet());
        // Nor does it ask while nobody is signed in.
        const int before = m_cloud.sent("getVipExpireInfo");
        Tracker later(m_cloud.mainWindow);
        emit m_cloud.mainWindow->windowShowToFront();
        later.onUserVipInfoUpdate();
        QCOMPARE(m_cloud.sent("getVipExpireInfo"), before);
    }
};

NARVBOX_TEST(HeaderVipExpiryTest)
#include "header_vip_expiry_test.moc"
