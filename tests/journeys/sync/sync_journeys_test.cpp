/*
 * Checks the syncing of a folder from both of its ends. Each test acts on a page through
 * test::RemotePage, or asks the service directly through m_journey->cloud, then waits until the
 * page, the cloud or both show the outcome. One Journey serves all the tests, while init() writes
 * the same two files before each and cleanup() starts the journey over and deletes the folders.
 * Waiting calls come before calls that read a page once, such as count() and texts(), and that
 * order has to stay: a single reading may come before the page has caught up.
 */
#include "platform/os/paths.h"
#include "support/base/display.h"
#include "support/base/files.h"
#include "support/cloud/cloud.h"
#include "support/program/journey.h"
#include "support/program/narvbox_window.h"
#include "support/program/remote_page.h"

#include <QDir>
#include <QProcess>

namespace {

/// The launcher's folder dialog, which the program starts, answered as a person would.
bool chooseFolderToSync(const QString& path)
{
    return test::answerFileDialog("Choose a Folder to Sync", path);
}

/// A second start, as the desktop's shortcut to a tab gives it.
bool showTab(const QString& tab)
{
    // execute() blocks until the second process ends, and gives a negative number if it cannot
    // start or crashes, so only a normal exit with code 0 counts.
    return QProcess::execute(os::paths::program("narvbox"), {"/tab=" + tab}) == 0;
}

} // namespace

/// A person syncs a folder of this computer from the home page of the real program, with the real service and launcher.
class SyncJourneysTest : public QObject
{
    Q_OBJECT

    std::optional<test::Journey> m_journey;
    // Its last part is also the folder's name in the cloud and on the pages: stores() and the row
    // selectors spell out "Trip notes", so they change together with it.
    const QString m_folder = test::homePath("Trip notes");

    QString local(const QString& relativePath) const { return m_folder + '/' + relativePath; }

    /// Until the cloud holds \a contents as the file's current version \a version.
    bool stores(const QString& relativePath, const QByteArray& contents, int version)
    {
        // The id is tested first, so nothing is downloaded before the file exists, and the version
        // next, so contents are fetched only for the right one. The version must match exactly:
        // where 1 is expected, a file that went up twice and stands at 2 fails.
        return test::waitFor([&] {
            const auto file = m_journey->cloud.find("Trip notes/" + relativePath);
            return !file.id.empty() && file.cloudVersion == version && m_journey->cloud.download(file) == contents;
        });
    }

private slots:
    void initTestCase() { m_journey.emplace(); }

    void init()
    {
        // The lengths count: 14 and 17 bytes give the rows of the two files, and their sum the "2
        // files · 31 B" of the folder's row.
        test::writeFile(local("day one.txt"), "We left early.");
        test::writeFile(local("maps/route.txt"), "North, then east.");
    }

    void cleanup()
    {
        // Runs after a failed test too, so it can't rely on how far the test got. Removing
        // "Recipes" does no harm where the test never made it, as removeRecursively() succeeds on
        // a folder that doesn't exist.
        m_journey->startOver();
        QDir(m_folder).removeRecursively();
        QDir(test::homePath("Recipes")).removeRecursively();
    }

    void aFolderAddedOnTheHomePageSyncsUntilItIsStopped()
    {
        test::NarvboxWindow narvbox;
        QVERIFY(narvbox.waitUntilShown());
        test::RemotePage home("mine/index.html");
        QVERIFY(home.click("#add-sync-folder"));
        QVERIFY(chooseFolderToSync(m_folder));
        QVERIFY(stores("day one.txt", "We left early.", 1));
        QVERIFY(stores("maps/route.txt", "North, then east.", 1));
        QVERIFY(home.waitFor("#sync text=Up to date"));

        // Its first upload is one row of the transfers, which opens to the uploads of its files.
        QVERIFY(showTab("FileTransfer"));
        test::RemotePage transfers("filetransfer/index.html");
        QVERIFY(transfers.click("text=Finished"));
        const QString folderRow = ".list-row text=Trip notes >> text=Upload · 2 files · 31 B";
        QVERIFY(transfers.doubleClick(folderRow));
        QVERIFY(transfers.waitFor(".page-header h1 text=Trip notes"));
        QVERIFY(transfers.waitFor(".list-row text=day one.txt >> text=Upload · 14 B"));
        QVERIFY(transfers.waitFor(".list-row text=route.txt >> text=Upload · 17 B"));
        // Read once, after both rows are known to be there, so it can only fail on a row too many.
        QCOMPARE(transfers.count(".list-row"), 2);
        QVERIFY(transfers.click("[aria-label='Back to the transfers']"));
        QVERIFY(transfers.waitFor(folderRow));

        // An edited file goes as a row of its own name, into its folder.
        test::writeFile(local("day one.txt"), "We left early, in the rain.");
        QVERIFY(stores("day one.txt", "We left early, in the rain.", 2));
        QVERIFY(transfers.waitFor(".list-row text=day one.txt >> text=Upload to Trip notes · 27 B"));
        // Zero would also be counted before the edit had gone anywhere; the wait for the file's
        // own row, just above, gives this line its meaning.
        QCOMPARE(transfers.count(".list-row text=Trip notes >> text=Upload · 1 file"), 0);

        QVERIFY(showTab("RecentFile"));
        QVERIFY(home.click("#open-sync-folders"));
        test::RemotePage folders("syncfolder/index.html");
        QVERIFY(folders.rightClick(".list-row text=Trip notes"));
        QVERIFY(folders.click("text=Stop syncing"));
        QVERIFY(folders.click("#dialog-confirm"));
        QVERIFY(folders.waitFor("text=No sync folders yet"));

        QCOMPARE(test::readFile(local("day one.txt")), "We left early, in the rain.");
        QCOMPARE(test::readFile(local("maps/route.txt")), "North, then east.");
        // Hidden entries are listed too, so anything that syncing left behind would show.
        // entryList() sorts by name, hence the order expected here.
        QCOMPARE(QDir(m_folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 (QStringList{"day one.txt", "maps"}));
        QVERIFY(stores("day one.txt", "We left early, in the rain.", 2));
        // Nothing follows the folder any more, however long the service would let an edit settle.
        test::writeFile(local("day one.txt"), "edited after the stop");
        // A fixed pause, because stores() would succeed at once on version 2, before an unwanted
        // upload had had time to make a version 3.
        QTest::qWait(1500);
        QVERIFY(stores("day one.txt", "We left early, in the rain.", 2));
        const QStringList warnings = narvbox.warnings();
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
    }

    void aCancelledUploadKeepsItsFolderOutOfUpToDateUntilItGoesAgain()
    {
        // Set before the folder is added, at a thirtieth of the film's size, so that the upload is
        // still under way when Cancel is clicked.
        m_journey->cloud.setSpeedLimit(200'000);
        const QByteArray film = test::noise(6'000'000, 7);
        test::writeFile(local("film.bin"), film);
        test::NarvboxWindow narvbox({"/tab=FileTransfer"});
        QVERIFY(narvbox.waitUntilShown());
        test::RemotePage transfers("filetransfer/index.html");
        QVERIFY(m_journey->cloud.ask("addSyncFolder", {{"localPath", m_folder}}).ok);
        const QString row = ".list-row text=Trip notes";
        QVERIFY(transfers.waitFor(row + " >> text=/s"));
        QVERIFY(transfers.click(row + " >> text=Cancel"));
        QVERIFY(transfers.waitForGone(row));

        QVERIFY(showTab("RecentFile"));
        test::RemotePage home("mine/index.html");
        QVERIFY(home.waitFor("#sync text=Trip notes >> text=could not be synced"));
        QCOMPARE(home.count("#sync text=Up to date"), 0);
        QVERIFY(home.click("#open-sync-folders"));
        test::RemotePage folders("syncfolder/index.html");
        QVERIFY(folders.waitFor(".list-row text=Trip notes >> text=could not be synced"));
        QVERIFY(folders.click(".list-row text=Trip notes >> text=Details"));
        test::RemotePage details("syncfolder/drel/index.html#/Detail");
        QVERIFY(details.waitFor("dd text=was cancelled."));
        // An empty id stands for a path that the cloud doesn't hold: the cancelled upload left no
        // file there.
        QVERIFY(m_journey->cloud.find("Trip notes/film.bin").id.empty());

        // Lifted before the retry, which sends the whole film again. It has to arrive as version
        // 1, since the cancelled try made none.
        m_journey->cloud.setSpeedLimit(0);
        QVERIFY(details.click("#retry-sync"));
        QVERIFY(stores("film.bin", film, 1));
        QVERIFY(details.waitFor("text=Up to date"));
        QVERIFY(home.waitFor("#sync text=Trip notes >> text=Up to date"));
    }

    void theHomeTileFollowsFoldersAsTheyAreAddedAndStopped()
    {
        const QString recipes = test::homePath("Recipes");
        test::writeFile(recipes + "/soup.txt", "Leeks.");
        test::NarvboxWindow narvbox;
        QVERIFY(narvbox.waitUntilShown());
        test::RemotePage home("mine/index.html");
        QVERIFY(home.waitFor("#sync text=No sync folders yet"));
        QVERIFY(m_journey->cloud.ask("addSyncFolder", {{"localPath", m_folder}}).ok);
        QVERIFY(m_journey->cloud.ask("addSyncFolder", {{"localPath", recipes}}).ok);
        QVERIFY(home.waitFor("#sync text=Trip notes >> text=Up to date"));
        QVERIFY(home.waitFor("#sync text=Recipes >> text=Up to date"));
        // Comparing the whole list also proves that the tile shows a single figure.
        QCOMPARE(home.texts("#sync .figures strong"), QStringList{"2"});
        QVERIFY(home.waitFor("#sync text=2 synced from this computer"));

        // A folder deleted on this computer, then stopped: the tile drops it, and its note, at once.
        QVERIFY(QDir(recipes).removeRecursively());
        QVERIFY(home.waitFor("#sync text=1 folder deleted on this computer"));
        // The folder is already gone from this computer, so the id needed to stop it is looked up
        // in the cloud.
        const auto recipesFolder = m_journey->cloud.find("Recipes");
        QVERIFY(m_journey->cloud.ask("cancelSyncFolder", {{"fileId", QString::fromStdString(recipesFolder.id)}}).ok);
        QVERIFY(home.waitForGone("#sync text=Recipes"));
        QVERIFY(home.waitForGone("#sync text=folder deleted"));
        QCOMPARE(home.texts("#sync .figures strong"), QStringList{"1"});
        QVERIFY(
            m_journey->cloud
                .ask("cancelSyncFolder", {{"fileId", QString::fromStdString(m_journey->cloud.find("Trip notes").id)}})
                .ok);
        QVERIFY(home.waitFor("#sync text=No sync folders yet"));
    }

    void theDetailsOfAFolderFollowItsState()
    {
        // Synced before the window opens, so the pages first meet a folder that is already up to
        // date.
        QVERIFY(m_journey->cloud.ask("addSyncFolder", {{"localPath", m_folder}}).ok);
        QVERIFY(stores("maps/route.txt", "North, then east.", 1));
        test::NarvboxWindow narvbox;
        QVERIFY(narvbox.waitUntilShown());
        test::RemotePage home("mine/index.html");
        QVERIFY(home.click("#open-sync-folders"));
        test::RemotePage folders("syncfolder/index.html");
        QVERIFY(folders.click(".list-row text=Trip notes >> text=Details"));

        test::RemotePage details("syncfolder/drel/index.html#/Detail");
        QVERIFY(details.waitFor("text=Up to date"));
        QVERIFY(details.waitFor("dd text=" + m_folder));
        // contains() on a list matches whole entries, so a 2 within a path or a time doesn't
        // count. The two files of init() make 2, and "day two.txt" then makes 3.
        QTRY_VERIFY(details.texts("dd").contains("2"));
        test::writeFile(local("day two.txt"), "Rain all day.");
        QTRY_VERIFY_WITH_TIMEOUT(details.texts("dd").contains("3"), 10000);

        // Found once while open, so that finding none later means the window closed, and not that
        // the pattern never matched its title.
        const auto detailWindows = [] { return test::xdotool({"search", "--onlyvisible", "--name", "^Trip notes-"}); };
        QVERIFY(!detailWindows().isEmpty());
        QVERIFY(details.click("#stop-sync"));
        QVERIFY(details.click("#dialog-confirm"));
        QVERIFY(test::waitFor([&] { return detailWindows().isEmpty(); }));
        QVERIFY(folders.waitFor("text=No sync folders yet"));
        QCOMPARE(test::readFile(local("day two.txt")), "Rain all day.");
    }
};

NARVBOX_X11_TEST(SyncJourneysTest)
#include "sync_journeys_test.moc"
