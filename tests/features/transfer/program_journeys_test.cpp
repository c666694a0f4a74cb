/*
 * Drives the running program's transfer page from outside while uploads run through a real cloud
 * service, then checks both the page and the bytes that reached the cloud. One journey is shared
 * by the tests: it is made before the first and started over after each. A test signs in, sets a
 * speed limit or a quota to hold an upload in the state it needs, opens the window on the transfer
 * tab and attaches to its page. From there it alternates between acting on the cloud and waiting
 * for the page to follow.
 */
#include "support/base/display.h"
#include "support/base/files.h"
#include "support/cloud/cloud.h"
#include "support/desktop/fake_desktop.h"
#include "support/program/journey.h"
#include "support/program/narvbox_window.h"
#include "support/program/remote_page.h"

#include <QElapsedTimer>
#include <QFileInfo>

/// The transfer tab of the real program, reached by the command lines that the tray gives.
class ProgramJourneysTest : public QObject
{
    Q_OBJECT

    std::optional<test::Journey> m_journey;

private slots:
    // Optional because the journey is made here, once Qt Test has begun, and not together with the
    // test object.
    void initTestCase() { m_journey.emplace(test::Journey::Start::SignedOut); }

    // Qt Test also runs this after a failed test, so a leftover quota or speed limit does not
    // reach the next one.
    void cleanup() { m_journey->startOver(); }

    void anUploadIsFollowedControlledAndOpened()
    {
        // Before the program starts, which then finds the desktop's opener that records what it is given.
        test::FakeDesktop desktop;
        m_journey->cloud.signIn();
        // The limit is in bytes per second: 3,000,000 bytes at 300,000 take about ten seconds,
        // which leaves time to pause and resume before the upload ends.
        m_journey->cloud.setSpeedLimit(300'000);
        test::NarvboxWindow narvbox({"/tab=FileTransfer"});
        QVERIFY(narvbox.waitUntilShown());
        test::RemotePage transfers("filetransfer/index.html");
        QVERIFY(transfers.waitFor("text=Nothing is being transferred"));

        const QByteArray contents = test::noise(3'000'000, 9);
        const QString path = test::writeFile("report.bin", contents);
        const std::string taskId = m_journey->cloud.startUpload(path).taskId;
        // The same selector finds the row in whichever list is open, so it serves the running list
        // first and the finished one later.
        const QString row = ".list-row text=report.bin";
        QVERIFY(transfers.waitFor(row + " >> text=/s"));
        QVERIFY(transfers.click(row + " >> text=Pause"));
        QVERIFY(transfers.waitFor(row + " >> text=Paused"));
        QVERIFY(transfers.click(row + " >> text=Resume"));
        QVERIFY(transfers.waitForGone(row + " >> text=Paused"));
        // Zero lifts the limit, so the rest of the file goes without the wait.
        m_journey->cloud.setSpeedLimit(0);
        m_journey->cloud.waitForEnd(taskId);
        QVERIFY(transfers.waitForGone(row));

        QVERIFY(transfers.click("[role=tab] text=Finished"));
        QVERIFY(transfers.click(row + " >> text=Open"));
        // The opener gets the file itself for Open and its folder for Show in folder.
        QCOMPARE(desktop.next(), path);
        QVERIFY(transfers.click(row + " >> text=Show in folder"));
        QCOMPARE(desktop.next(), QFileInfo(path).path());

        QFile::remove(path);
        QVERIFY(transfers.click(row + " >> text=Open"));
        // The message box, in place of an opener that would find nothing.
        const QString box = narvbox.waitForOverlay();
        QVERIFY(!box.isEmpty());
        // Still the two earlier openings: the third click led to the message box and handed the
        // desktop nothing.
        QCOMPARE(desktop.opened().size(), 2);
        test::xdotool({"windowactivate", "--sync", box, "key", "--clearmodifiers", "Return"});
        // Lists the program's visible windows by process, so the box counts as closed once its id
        // is no longer among them.
        const QStringList shown{"search", "--all", "--onlyvisible", "--pid", QString::number(narvbox.processId())};
        QVERIFY(test::waitFor([&] { return !test::xdotool(shown).split('\n').contains(box); }));
        QCOMPARE(m_journey->cloud.download(m_journey->cloud.find("report.bin")), contents);
    }

    void overQuotaTheTraysErrorShowsTheFailedListAndRetryWorksOnceThereIsSpace()
    {
        m_journey->cloud.signIn();
        // 200,000 bytes cannot fit in a quota of 1000. The upload is awaited to its end before the
        // window opens, so the failure is already there when the page first loads.
        m_journey->cloud.setQuota(1000);
        const QByteArray contents = test::noise(200'000, 3);
        const auto failed =
            m_journey->cloud.waitForEnd(m_journey->cloud.startUpload(test::writeFile("big.bin", contents)).taskId);
        QVERIFY(failed.fileState != narv::drel::FileState::Uploaded);

        test::NarvboxWindow narvbox({"/tab=FileTransfer", "/trayState=error"});
        QVERIFY(narvbox.waitUntilShown());
        test::RemotePage transfers("filetransfer/index.html");
        // No tab is clicked before this: the tray state on the command line alone has to select
        // the failed list.
        QVERIFY(transfers.waitFor("[role=tab][aria-selected=true] text=Failed"));
        QVERIFY(transfers.waitFor(".list-row text=big.bin"));
        QVERIFY(transfers.waitFor("text=Your cloud space is full"));

        // The banner follows the quota, before any retry.
        m_journey->cloud.setQuota(10'000'000);
        QVERIFY(transfers.waitForGone("text=Your cloud space is full"));
        // 10,000,000 bytes divided by 1,048,576 give 9.54, shown as 9.5 MB.
        QVERIFY(transfers.waitFor(".page-footer text=of 9.5 MB used"));
        QVERIFY(transfers.click(".list-row text=big.bin >> text=Retry"));
        QVERIFY(test::waitFor([&] { return m_journey->cloud.find("big.bin").size == contents.size(); }));
        QVERIFY(transfers.waitFor("text=No transfer has failed"));
        QCOMPARE(m_journey->cloud.download(m_journey->cloud.find("big.bin")), contents);
    }

    void aFileRemovedDuringItsUploadFailsAtOnceWithItsReason()
    {
        m_journey->cloud.signIn();
        m_journey->cloud.setSpeedLimit(300'000);
        test::NarvboxWindow narvbox({"/tab=FileTransfer"});
        QVERIFY(narvbox.waitUntilShown());
        test::RemotePage transfers("filetransfer/index.html");
        // Without a quota, the space is the disk's, and says so.
        QVERIFY(transfers.waitFor(".page-footer text=free on this computer"));

        // At this speed, reading on to its end would take half a minute.
        const QString path = test::writeFile("draft.bin", test::noise(9'000'000, 4));
        const std::string taskId = m_journey->cloud.startUpload(path).taskId;
        // A speed in the row means the upload is under way, so the removal hits a file that is
        // being read.
        QVERIFY(transfers.waitFor(".list-row text=draft.bin >> text=/s"));
        // Started before the removal, so the ten seconds cover everything up to the end of the
        // task.
        QElapsedTimer sinceRemoval;
        sinceRemoval.start();
        QVERIFY(QFile::remove(path));
        QVERIFY(m_journey->cloud.waitForEnd(taskId).fileState != narv::drel::FileState::Uploaded);
        QVERIFY2(sinceRemoval.elapsed() < 10'000, "The upload read on after its file was deleted.");
        QVERIFY(transfers.click("[role=tab] text=Failed"));
        QVERIFY(transfers.waitFor(".list-row text=draft.bin >> text=“draft.bin” was moved or deleted."));
        // An empty id means that the cloud has no file of that name, not even a partial one.
        QVERIFY(m_journey->cloud.find("draft.bin").id.empty());
    }

    void aKilledServiceIsToldAndTheFileStillArrivesWhole()
    {
        m_journey->cloud.signIn();
        m_journey->cloud.setSpeedLimit(300'000);
        test::NarvboxWindow narvbox({"/tab=FileTransfer"});
        QVERIFY(narvbox.waitUntilShown());
        test::RemotePage transfers("filetransfer/index.html");
        QVERIFY(transfers.waitFor("text=Nothing is being transferred"));

        const QByteArray contents = test::noise(2'000'000, 5);
        const std::string taskId = m_journey->cloud.startUpload(test::writeFile("whole.bin", contents)).taskId;
        QVERIFY(transfers.waitFor(".list-row text=whole.bin >> text=/s"));
        // The kill must come after some bytes have gone and before the end, which is about seven
        // seconds away at this speed.
        m_journey->cloud.waitForProgress(taskId);

        m_journey->cloud.kill();
        QVERIFY(transfers.waitFor("text=The cloud service is not answering"));
        // The test does not start the service again itself; the message has to go away without its
        // help.
        QVERIFY(transfers.waitForGone("text=The cloud service is not answering"));
        m_journey->cloud.setSpeedLimit(0);
        // Looked up by name and full size, not by the task id from before the kill, with up to two
        // minutes allowed.
        QVERIFY(test::waitFor([&] { return m_journey->cloud.find("whole.bin").size == contents.size(); }, 120'000));
        QCOMPARE(m_journey->cloud.download(m_journey->cloud.find("whole.bin")), contents);
        QVERIFY(transfers.click("[role=tab] text=Finished"));
        QVERIFY(transfers.waitFor(".list-row text=whole.bin"));
    }
};

NARVBOX_X11_TEST(ProgramJourneysTest)
#include "program_journeys_test.moc"
