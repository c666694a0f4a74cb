#include "support/base/display.h"
#include "support/base/files.h"
#include "support/base/profile.h"
#include "support/base/runner.h"
#include "support/cloud/cloud.h"
#include "support/desktop/fake_desktop.h"
#include "support/program/narvbox_window.h"
#include "support/program/remote_page.h"

/// A finished transfer that no program of the desktop can open, through the real program and service: the page says
/// so as the home page does, and offers the path to copy.
class UnopenedJourneyTest : public QObject
{
    Q_OBJECT

    std::optional<test::FakeDesktop> m_desktop;
    std::optional<test::Cloud> m_cloud;

private slots:
    void initTestCase()
    {
        // The service opens folders on the same desktop as the program.
        m_desktop.emplace();
        m_cloud.emplace();
        m_cloud->signIn();
    }

    void cleanupTestCase()
    {
        test::killProcesses("bin/narvbox ");
        test::killProcesses("narvbox-launcher");
        test::killProcesses("QtWebEngineProcess");
        m_cloud->stop();
    }

    void aFinishedRowThatNothingOpensOffersItsPath()
    {
        const QString file = test::writeFile(test::homePath("Reports/plan “q3” & <b>.txt"), "plan");
        const std::string task = m_cloud->startUpload(file).taskId;
        QCOMPARE(m_cloud->waitForEnd(task).fileState, narv::drel::FileState::Uploaded);

        test::NarvboxWindow narvbox({"/tab=FileTransfer"});
        QVERIFY(narvbox.waitUntilShown());
        test::RemotePage transfers("filetransfer/index.html");
        QVERIFY(transfers.click("text=Finished"));
        const QString row = ".list-row text=plan “q3” & <b>.txt";
        QVERIFY(transfers.waitFor(row));
        m_desktop->refuseEverything();

        QVERIFY(transfers.rightClick(row));
        QVERIFY(transfers.click("[role=menuitem] text=Show in folder"));
        QVERIFY(transfers.waitFor(".toast text=No file manager could open this folder. Copy its path"));
        QVERIFY(transfers.waitFor(".toast .toast-action text=Copy path"));
        // The program's own tips box says nothing besides.
        QCOMPARE(test::windowsNamed("Narvbox").size(), 1);
    }
};

NARVBOX_X11_TEST(UnopenedJourneyTest)
#include "unopened_journey_test.moc"
