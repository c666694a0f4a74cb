/*
 * Runs the real service through test::Cloud and records each push of type notifyDesktopBubble in
 * m_bubbles, so that a test can compare the kinds raised with those it expects. The recording
 * starts in init and ends in cleanup, once for each test row. The tests of the frequency setting
 * set it first, then use a quota of 100,000 bytes so that one file fits and another fails. The
 * last test turns the message reminder off and checks that transfers are still told.
 */
#include "platform/cloud/events.h"
#include "support/base/files.h"
#include "support/cloud/cloud.h"

#include <QDir>

/// The desktop's notices that the real service raises, and how often.
class BubblesTest : public QObject
{
    Q_OBJECT

    test::Cloud m_cloud;
    QList<QMap<QString, QString>> m_bubbles;
    const QString m_home = test::homePath("bubbles");

    // One entry for each bubble, in order of arrival and with duplicates kept. An index found here
    // is therefore valid in m_bubbles too, and a bubble told twice makes a comparison fail.
    QStringList kinds() const
    {
        QStringList found;
        for (const auto& bubble : m_bubbles)
            found << bubble.value("kind");
        return found;
    }

    /// A transfer that finishes and one that the quota refuses.
    void transferTwoFiles()
    {
        m_cloud.setQuota(100'000);
        const auto fits = m_cloud.startUpload(test::writeFile(m_home + "/fits.txt", "a"));
        const auto tooLarge = m_cloud.startUpload(test::writeFile(m_home + "/large.bin", test::noise(200'000)));
        // Both uploads have started before either is awaited, so they can end as one batch: with
        // frequency "1" the two together are told by a single transfersEnded.
        QVERIFY(!m_cloud.waitForEnd(fits.taskId).taskId.empty());
        QVERIFY(!m_cloud.waitForEnd(tooLarge.taskId).taskId.empty());
    }

private slots:
    void init()
    {
        m_bubbles.clear();
        connect(m_cloud.events(), &KDrelEventObject::signal_notifyActionsMapDefault, this,
                [this](const QMap<QString, QString>& push) {
                    if (push.value("type") == "notifyDesktopBubble")
                        m_bubbles << push;
                });
    }

    void cleanup()
    {
        // The recording ends before the reset, so nothing that the reset raises is added to the
        // list. As init connects a new lambda each time, one left connected would record the same
        // bubble twice.
        disconnect(m_cloud.events(), nullptr, this, nullptr);
        m_cloud.reset();
        QDir(m_home).removeRecursively();
    }

    void transfersAreToldAsOftenAsTheSettingSays_data()
    {
        QTest::addColumn<QString>("frequency");
        QTest::addColumn<QStringList>("told");
        QTest::newRow("each") << "0" << QStringList{"transferFinished", "transferFailed"};
        QTest::newRow("once a batch") << "1" << QStringList{"transfersEnded"};
        QTest::newRow("never") << "2" << QStringList();
    }

    void transfersAreToldAsOftenAsTheSettingSays()
    {
        QFETCH(QString, frequency);
        QFETCH(QStringList, told);
        QVERIFY(m_cloud.ask("setTransBubbleFrequncy", {{"frequncy", frequency}}).ok);
        transferTwoFiles();
        // The batch is told a moment after its last transfer.
        QTest::qWait(1500);
        QStringList sorted = kinds();
        // Which of the two transfers ends first is not fixed, so both lists are sorted: the kinds
        // and their number count, not their order.
        sorted.sort();
        told.sort();
        QCOMPARE(sorted, told);
        if (frequency == "1")
            QCOMPARE(m_bubbles.first().value("text"), "Finished: 1. Failed: 1.");
        if (frequency == "0") {
            const auto finished = m_bubbles.at(kinds().indexOf("transferFinished"));
            QCOMPARE(finished.value("text"), "“fits.txt” is in the cloud now.");
            // Opening a stored file fetches its copy, which is no transfer that the person is told of.
            m_bubbles.clear();
            QVERIFY(!m_cloud.open(m_cloud.find("fits.txt")).isEmpty());
            QTest::qWait(1000);
            QCOMPARE(kinds(), QStringList());
        }
    }

    void aFullDriveAndAFailingSyncFolderAreToldUnlessTheSettingSaysNever_data()
    {
        QTest::addColumn<QString>("frequency");
        QTest::addColumn<QStringList>("told");
        QTest::newRow("each") << "0" << QStringList{"quotaFull", "syncFolderFailed"};
        QTest::newRow("once a batch") << "1" << QStringList{"quotaFull", "syncFolderFailed"};
        QTest::newRow("never") << "2" << QStringList();
    }

    void aFullDriveAndAFailingSyncFolderAreToldUnlessTheSettingSaysNever()
    {
        QFETCH(QString, frequency);
        QFETCH(QStringList, told);
        QVERIFY(m_cloud.ask("setTransBubbleFrequncy", {{"frequncy", frequency}}).ok);
        // The file of 200,000 bytes can never fit into this quota, while fills.bin, with exactly
        // 100,000, fits and leaves nothing free. One failure and one full drive follow.
        m_cloud.setQuota(100'000);
        // The sync folder's file is too large for the drive; the upload then fills it to the last byte.
        test::writeFile(m_home + "/synced/large.bin", test::noise(200'000));
        QVERIFY(m_cloud.ask("addSyncFolder", {{"localPath", m_home + "/synced"}, {"callFrom", "test"}}).ok);
        QVERIFY(
            !m_cloud
                 .waitForEnd(m_cloud.startUpload(test::writeFile(m_home + "/fills.bin", test::noise(100'000))).taskId)
                 .taskId.empty());
        const auto toldAll = [&] { return kinds().contains("quotaFull") && kinds().contains("syncFolderFailed"); };
        // With "never" the wait has to run out. It would also run out if just one of the two kinds
        // came, which the comparison with the empty list below still catches.
        if (told.isEmpty())
            QVERIFY(!test::waitFor(toldAll, 3000));
        else
            QVERIFY2(test::waitFor(toldAll), qPrintable(kinds().join(", ")));
        // Each is told once, and the sync folder's failure is no plain transfer's.
        QStringList sorted = kinds();
        // These kinds depend on the frequency or come from signing in, so they are left out.
        // transferFailed stays in: if the sync folder's failure were told as a plain transfer's,
        // the comparison would fail.
        for (const char* transfer : {"transferFinished", "transfersEnded", "newMessage"})
            sorted.removeAll(transfer);
        sorted.sort();
        QCOMPARE(sorted, told);
        if (!told.isEmpty())
            QVERIFY(m_bubbles.at(kinds().indexOf("syncFolderFailed")).value("text").contains("not enough cloud space"));
    }

    void newMessagesAreToldWhileTheReminderIsOn()
    {
        // Each sign-in is a message of the account's.
        m_cloud.signOut();
        m_cloud.signIn();
        QVERIFY(test::waitFor([&] { return kinds().contains("newMessage"); }));
        QVERIFY(m_bubbles.last().value("text").startsWith("You signed in on "));

        // The value is a string of one character with the code 0, which is neither the digit "0"
        // nor an empty string.
        QVERIFY(m_cloud.ask("setNarvBoxMessageFlickStatus", {{"messageflick", QString(QChar(0))}}).ok);
        m_bubbles.clear();
        m_cloud.signOut();
        m_cloud.signIn();
        // No event marks a bubble that does not come, so the test waits a fixed time before it
        // looks.
        QTest::qWait(500);
        QVERIFY(m_bubbles.isEmpty());
        // The transfers are another setting's.
        QVERIFY(m_cloud.ask("setTransBubbleFrequncy", {{"frequncy", "0"}}).ok);
        transferTwoFiles();
        QVERIFY(test::waitFor([&] { return kinds().contains("transferFailed"); }));
    }
};

NARVBOX_TEST(BubblesTest)
#include "bubbles_test.moc"
