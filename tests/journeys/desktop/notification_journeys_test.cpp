/*
 * Runs one small and one oversized upload against the cloud service and follows each to its
 * desktop notice, then to the page that opens from it. The notification daemon starts before the
 * journey, and both live for the whole run, while programs are ended after each test.
 */
#include "support/base/display.h"
#include "support/base/files.h"
#include "support/cloud/cloud.h"
#include "support/desktop/notification_daemon.h"
#include "support/program/journey.h"
#include "support/program/narvbox_window.h"
#include "support/program/remote_page.h"

/// What the real program tells the person through the desktop's notifications, with the real service.
class NotificationJourneysTest : public QObject
{
    Q_OBJECT

    // First, so that the service and the program find the daemon's bus.
    std::optional<test::NotificationDaemon> m_daemon;
    std::optional<test::Journey> m_journey;
    const QString m_home = test::homePath("notices");

private slots:
    void initTestCase()
    {
        m_daemon.emplace();
        // On failure QVERIFY returns here with the journey still empty, and Qt then runs no test
        // function, so cleanup() never dereferences it.
        QVERIFY(m_daemon->isRunning());
        m_journey.emplace();
    }

    void cleanup() { m_journey->endPrograms(); }

    void finishedAndFailedTransfersAreToldAndOpenTheTransfers()
    {
        test::NarvboxWindow narvbox;
        QVERIFY(narvbox.waitUntilShown());
        test::RemotePage home("mine/index.html");
        QVERIFY(home.waitFor(".home-head h1"));

        // Set before either upload starts: one character fits within 100'000, 200'000 of noise
        // does not, so a single run gives both outcomes.
        m_journey->cloud.setQuota(100'000);
        const auto fits = m_journey->cloud.startUpload(test::writeFile(m_home + "/fits.txt", "a"));
        const auto tooLarge =
            m_journey->cloud.startUpload(test::writeFile(m_home + "/large.bin", test::noise(200'000)));
        QVERIFY(!m_journey->cloud.waitForEnd(fits.taskId).taskId.empty());
        QVERIFY(!m_journey->cloud.waitForEnd(tooLarge.taskId).taskId.empty());

        const auto finished = m_daemon->waitForNotice("Upload finished");
        QVERIFY(finished);
        QCOMPARE(finished->body, "“fits.txt” is in the cloud now.");
        const auto failed = m_daemon->waitForNotice("Transfer failed");
        QVERIFY(failed);
        QVERIFY2(failed->body.contains("large.bin"), qPrintable(failed->body));
        // The list alternates key and label, as desktop notifications define it, so these four
        // strings are two actions, "default" and "open".
        QCOMPARE(failed->actions, QStringList({"default", "Show transfers", "open", "Show transfers"}));

        // The finished one opens the transfers, the failed one their list of failures.
        m_daemon->invoke(finished->id);
        test::RemotePage transfers("filetransfer/index.html");
        QVERIFY(transfers.waitFor("[aria-selected=true] text=Running"));
        m_daemon->invoke(failed->id, "open");
        // The transfers page is already open on Running, so this passes only once that same page
        // has switched lists.
        QVERIFY(transfers.waitFor("[aria-selected=true] text=Failed"));
        QVERIFY(transfers.waitFor(".list-row text=large.bin"));
        QVERIFY(narvbox.exits());
    }
};

NARVBOX_X11_TEST(NotificationJourneysTest)
#include "notification_journeys_test.moc"
