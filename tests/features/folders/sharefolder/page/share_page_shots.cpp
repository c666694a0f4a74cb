/*
 * Takes pictures of the shared-folder page in its various states, over shared folders kept in
 * memory. A test function builds a page, fills or blocks the folders, brings the page to a state
 * by clicks, keys or a push, and hands shoot() a selector that is present once the state is
 * reached. What the service holds, refuses or contains is set before the page opens, because the
 * page asks for its list on opening.
 */
#include "share_page.h"
#include "support/base/scaled_shots.h"

#include <QDateTime>

namespace {

/// The window's size as the shared-folder window has it, at either scale.
QSize windowSize()
{
    return KLiteStyle::dpiScaledSize(1000, 620);
}

// Saves the picture as "sharefolder-" plus the name, once the selector is found. A QVERIFY that
// fails in here returns from this function alone: no picture is taken, the test counts as failed,
// and the calling function still goes on to its next line.
void shoot(SharePage& page, const QString& waitFor, const QString& name)
{
    QVERIFY(page.waitFor(waitFor));
    // An element that is found need not be painted yet; without this wait the picture could show
    // the frame before it.
    QVERIFY(page.waitForPaint());
    test::scaledShot(page.grab(), "sharefolder-" + name);
}

/// A team's shared folder with folders, files of several kinds and a file on its way up.
QString fillTeam(test::SharedFolders& folders)
{
    folders.addShare("Family photos", true);
    const QString team = folders.addShare("Marketing team", false, "Grace Hopper");
    folders.addShare("季度报告", false, "李娜");
    // Times are counted back from now, so that each item keeps its age from run to run: 3600 is an
    // hour, 90'000 is 25 hours and 5'000'000 is about 58 days.
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    folders.add(team, "0", "Campaigns", true, 0, now - 3600);
    folders.add(team, "0", "Contracts", true, 0, now - 90'000);
    folders.add(team, "0", "Budget 2027.xlsx", false, 48'213, now - 600);
    folders.add(team, "0", "Launch plan.docx", false, 1'204'000, now - 7200);
    folders.add(team, "0", "Keynote.pptx", false, 18'400'000, now - 200'000);
    folders.add(team, "0", "Team.jpg", false, 3'100'000, now - 900'000);
    folders.add(team, "0", "Release notes & <b>draft</b>.txt", false, 2048, now - 5'000'000);
    return team;
}

/// The page opened in the team's folder of fillTeam().
bool openTeam(SharePage& page)
{
    fillTeam(page.folders);
    // The chain stops at the first step that fails. Its last wait makes sure that the folder's
    // listing has arrived before a caller clicks on a file in it.
    return page.open() && page.doubleClick("text=Marketing team") && page.waitFor("text=Launch plan.docx");
}

} // namespace

class SharePageShots : public QObject
{
    Q_OBJECT

private slots:
    void folders()
    {
        SharePage page(SharePage::SignedIn, windowSize());
        fillTeam(page.folders);
        QVERIFY(page.open());
        shoot(page, ".list-row text=Shared by Grace Hopper", "shared-folders");
    }

    // Each state from a fresh start in the team's folder, so that nothing of the one before shows in it.
    void files()
    {
        SharePage page(SharePage::SignedIn, windowSize());
        QVERIFY(openTeam(page));
        // This is a copy, so the folder in memory knows nothing of the transfer; the page learns
        // of it from the push below, which is keyed by the item's meta id.
        test::SharedFolders::Item uploading = page.folders.item(page.folders.find("Keynote.pptx"));
        uploading.taskId = "9";
        uploading.fileState = 3;
        uploading.progress = 62;
        page.object->onNotifyShareFolderTransferProgress(
            {{uploading.metaId, test::SharedFolders::cloudItem(uploading)}});
        shoot(page, "[role=progressbar]", "files");
    }

    void menu()
    {
        SharePage page(SharePage::SignedIn, windowSize());
        QVERIFY(openTeam(page));
        QVERIFY(page.click("text=Budget 2027.xlsx"));
        // Control adds to the selection, so the right click that follows lands on one of two
        // selected files.
        QVERIFY(page.click("text=Launch plan.docx", Qt::ControlModifier));
        QVERIFY(page.rightClick("text=Launch plan.docx"));
        shoot(page, "[role=menuitem] text=Move to", "menu");
    }

    void rename()
    {
        SharePage page(SharePage::SignedIn, windowSize());
        QVERIFY(openTeam(page));
        QVERIFY(page.click("text=Budget 2027.xlsx"));
        page.press(Qt::Key_F2);
        shoot(page, "#rename-field", "rename");
    }

    void remove()
    {
        SharePage page(SharePage::SignedIn, windowSize());
        QVERIFY(openTeam(page));
        QVERIFY(page.click("text=Budget 2027.xlsx"));
        page.press(Qt::Key_Delete);
        shoot(page, ".dialog text=Remove", "remove");
    }

    void copyTo()
    {
        SharePage page(SharePage::SignedIn, windowSize());
        QVERIFY(openTeam(page));
        QVERIFY(page.rightClick("text=Team.jpg"));
        QVERIFY(page.click("[role=menuitem] text=Copy to"));
        shoot(page, ".folder-picker .list-row text=Campaigns", "copy-to");
    }

    void states()
    {
        {
            SharePage page(SharePage::SignedIn, windowSize());
            // Unanswered, the request keeps the page in its loading state for as long as the
            // picture takes.
            page.folders.hold("getLinkInfoList");
            QVERIFY(page.open());
            // The element can be in the document before it is fully opaque, and a picture taken
            // then would vary with the timing.
            QVERIFY(page.waitUntil("getComputedStyle(document.querySelector('.state.loading')).opacity == 1"));
            shoot(page, ".state.loading", "loading");
            // Lets the request be answered while the page and its service still exist; the end of
            // the block destroys both.
            page.folders.release("getLinkInfoList");
        }
        {
            SharePage page(SharePage::SignedIn, windowSize());
            QVERIFY(page.open());
            shoot(page, ".state.empty", "empty-top");
        }
        {
            SharePage page(SharePage::SignedIn, windowSize());
            page.folders.addShare("Design");
            QVERIFY(page.open());
            QVERIFY(page.doubleClick("text=Design"));
            shoot(page, ".state.empty text=This folder is empty", "empty");
        }
        {
            SharePage page(SharePage::SignedIn, windowSize());
            page.folders.fail("getLinkInfoList");
            QVERIFY(page.open());
            shoot(page, "#retry", "error");
        }
        {
            SharePage page(SharePage::SignedOut, windowSize());
            QVERIFY(page.open());
            shoot(page, "#check-again", "signed-out");
        }
    }

    void atScaleTwo() { QVERIFY(test::shootAtScaleTwo("share_page_shots")); }
};

NARVBOX_TEST(SharePageShots)
#include "share_page_shots.moc"
