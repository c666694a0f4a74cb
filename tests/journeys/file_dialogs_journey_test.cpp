#include "support/base/display.h"
#include "support/base/files.h"
#include "support/base/profile.h"
#include "support/base/runner.h"
#include "support/cloud/cloud.h"
#include "support/program/narvbox_window.h"
#include "support/program/remote_page.h"
#include "support/program/screen.h"

namespace {

/// The row of tools at the top right of a file dialog (back, forward, up, new folder, the views), as the screen shows
/// it, and the folder row below it.
QImage toolsOf(const QString& dialog)
{
    const QRect window = test::windowGeometry(dialog);
    return test::screenPicture(QRect(window.right() - 220, window.top(), 220, 110));
}

} // namespace

/// The file dialogs of the program, whichever of its processes shows them, through the real programs: the launcher's,
/// which chooses a sync folder, and the program's own, which chooses where an export goes, draw one set of icons.
class FileDialogsJourneyTest : public QObject
{
    Q_OBJECT

    std::optional<test::Cloud> m_cloud;

private slots:
    void initTestCase()
    {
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

    void theFileDialogsOfEveryProcessDrawTheSameIcons()
    {
        // The same folder shows in both, with a folder and a file in it.
        test::writeFile(test::homePath("Trip notes/day one.txt"), "We left early.");
        const auto made = m_cloud->ask("createLinkFolder", {{"name", "Family photos"}});
        QVERIFY(made.ok);

        test::NarvboxWindow narvbox;
        QVERIFY(narvbox.waitUntilShown());
        test::RemotePage home("mine/index.html");
        // Out of the way of the tools, so that none of them is drawn as pointed at.
        test::xdotool({"mousemove", "0", "0"});
        QVERIFY(home.click("#add-sync-folder"));
        const QString sync = test::theWindowNamed("Choose a Folder to Sync");
        QVERIFY(!sync.isEmpty());
        test::xdotool({"mousemove", "0", "0"});
        QTest::qWait(500);
        const QImage launchers = toolsOf(sync);
        test::pressIn(sync, {"Escape"});
        QVERIFY(test::waitFor([] { return test::windowsNamed("Choose a Folder to Sync").isEmpty(); }));

        QVERIFY(narvbox.command({"/options=sharefolder"}));
        test::RemotePage shares("sharefolder/index.html");
        QVERIFY(shares.rightClick(".list-row text=Family photos"));
        QVERIFY(shares.click("[role=menuitem] text=Export to"));
        const QString exportTo = test::theWindowNamed("Choose a Folder to Export To");
        QVERIFY(!exportTo.isEmpty());
        test::xdotool({"mousemove", "0", "0"});
        QTest::qWait(500);
        const QImage programs = toolsOf(exportTo);
        test::pressIn(exportTo, {"Escape"});

        QCOMPARE(launchers.size(), programs.size());
        QVERIFY2(launchers == programs, "The two file dialogs draw different icons");
    }
};

NARVBOX_X11_TEST(FileDialogsJourneyTest)
#include "file_dialogs_journey_test.moc"
