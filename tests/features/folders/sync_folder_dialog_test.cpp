/*
 * Drives the sync folder manager from a scripted service to the page that its dialog shows, and
 * checks what reaches the launcher, the core and the usage log. A test scripts the service's
 * replies first, then asks the manager for a count or for the dialog, waits until the window is
 * visible and only then attaches a page to it. Closing and signing out are watched through guarded
 * pointers, which turn null once the dialog is destroyed. Replies can be replaced in the middle of
 * a test, and the new one counts for the calls that follow.
 */
#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "features/folders/sync_folder_dialog.h"
#include "folders_fixture.h"
#include "support/desktop/fake_desktop.h"
#include "support/web/local_page.h"
#include "uikit/dialogs/common_dialog_head.h"
#include "uikit/dialogs/window_geometry.h"

namespace {

const QString kFolders =
    QStringLiteral(R"([{"fileId":"f1","groupId":"g1","localPath":"/home/ada/Reports","syncStatus":0}])");

// The base is built first, so the service exists when the constructor scripts it. The manager is
// declared after the launcher and is therefore destroyed before it.
struct Dialog : FoldersFixture
{
    Dialog() { service.replyTo("getSyncFolderList", {{"cloudSyncFolderList", kFolders}}); }

    // Asks the manager anew on each poll, because the dialog may not exist yet when the wait
    // begins.
    bool opens()
    {
        return test::waitFor([&] { return manager.dialog() && manager.dialog()->isVisible(); });
    }

    test::FakeLauncher launcher;
    SyncFolderDlgMgr manager;
};

} // namespace

class SyncFolderDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void onlyACountOfNoneStartsTheAddFolderFlow()
    {
        Dialog d;
        d.service.replyTo("getSyncFolderCount",
                          {{"callFrom", "homePage"}, {"localSyncFolderCount", "0"}, {"cloudSyncFolderCount", "0"}});
        d.manager.getSyncFolderCount("homePage");
        // Both counts are "0", so the launcher is started instead of a window being opened. The
        // last argument names where the flow began; the page's own add button sends
        // "narvbox_syncfolders" there.
        QCOMPARE(d.launcher.next(), QStringList({"/tessary", "/addsyncfolderfromnarvbox", "narvbox_mainbox"}));
        QCOMPARE(d.service.next("getSyncFolderCount").entries().value("callFrom"), "homePage");
        QVERIFY(!d.manager.dialog());

        // A count that does not come is no count of none: the page says what went wrong.
        d.service.on("getSyncFolderCount", [](const cloud::Call& call) { call.fail("The store is locked"); });
        d.manager.getSyncFolderCount("homePage");
        QVERIFY(d.opens());
        // Still the one start from the first request: the failed count opened the dialog and
        // launched nothing.
        QCOMPARE(d.launcher.starts().size(), 1);
    }

    void theDialogShowsTheFoldersAndFollowsItsLatestOpening()
    {
        Dialog d;
        // No local count is sent here; a cloud count of 2 is enough to open the dialog.
        d.service.replyTo("getSyncFolderCount", {{"callFrom", "homePage"}, {"cloudSyncFolderCount", "2"}});
        d.manager.getSyncFolderCount("homePage");
        QVERIFY(d.opens());
        QPointer<SyncFolderDlg> dialog = d.manager.dialog();
        test::LocalPage page(dialog);
        QVERIFY(page.waitFor(".list-row text=Reports"));
        QVERIFY(page.waitFor("text=Up to date"));

        // A change comes by two routes, and the page lists its folders once more for both.
        const QString syncing = QString(kFolders).replace(R"("syncStatus":0)", R"("syncStatus":1)");
        // Must be scripted before the push, since the push makes the page ask for its list again.
        d.service.replyTo("getSyncFolderList", {{"cloudSyncFolderList", syncing}});
        d.pushActions({{"type", "notifySyncFolderItemChange"}});
        QVERIFY(page.waitFor("text=Syncing"));
        // An extra request could come late, so the test gives it time before counting. The two
        // calls are the list at opening and one reload for the push.
        QTest::qWait(300);
        QCOMPARE(d.service.calls("getSyncFolderList").size(), 2);

        d.manager.showSyncFolderDlg("cloudSettingsDlg");
        // A second request keeps the same window and only moves the page flag, in the dialog and
        // in its central widget alike.
        QCOMPARE(d.manager.dialog(), dialog.data());
        QCOMPARE(dialog->pageFlag(), "cloudSettingsDlg");
        auto* host = dialog->findChild<SyncFolderCentralWidget*>();
        QCOMPARE(host->pageFlag(), "cloudSettingsDlg");

        QVERIFY(page.rightClick(".list-row text=Reports"));
        QVERIFY(page.click("text=Stop syncing"));
        // The confirmation dims the window's own title bar with the page, and takes it back with itself.
        const auto dimmer = [&] { return dialog->findChild<QWidget*>("pageDimmer"); };
        // The dimmer is looked up on every poll because it exists only while the confirmation is
        // open. The centre of the title bar is mapped to the dialog's coordinates and compared
        // with the dimmer's mask, which holds as long as the dimmer starts at the dialog's origin.
        QTRY_VERIFY(
            dimmer() && dimmer()->isVisible()
            && dimmer()->mask().contains(dialog->headWidget()->mapTo(dialog, dialog->headWidget()->rect().center())));
        QVERIFY(page.click("#dialog-confirm"));
        QCOMPARE(d.launcher.next().last(), "/folderpath=/home/ada/Reports");
        QTRY_VERIFY(!dimmer());

        // Signing out must destroy the dialog, not just hide it; the guarded pointer tells the two
        // apart.
        d.setLogin({});
        QTRY_VERIFY(!dialog);
    }

    void aFolderShowsItsDetailsWhereTheServiceHasThem()
    {
        Dialog d;
        d.service.on("getDrelFeatureSupports", [](const cloud::Call& call) {
            DrelIpcResult features;
            features.resultList = {"support_syncfolder_detail"};
            call.reply(features);
        });
        // The feature reply was scripted after the fixture was built, so the account signs out and
        // in again, and the dialog waits until the feature is known.
        d.setLogin({});
        d.setLogin(test::ScriptedService::signedInUser());
        QTRY_VERIFY(narvbox::cloudSvr()->isFeatureSupported("support_syncfolder_detail"));

        d.manager.showSyncFolderDlg("homePage");
        QVERIFY(d.opens());
        test::LocalPage page(d.manager.dialog());
        QVERIFY(page.click(".list-row text=Reports >> [aria-label=Details]"));
        QTRY_COMPARE(d.core.detailPages.size(), 1);
        QCOMPARE(d.core.detailPages.first().value("fileId"), "f1");
        QCOMPARE(d.core.detailPages.first().value("fileName"), "Reports");
    }

    void theTitleBarReportsItsClicksButNotTheClose()
    {
        Dialog d;
        d.manager.showSyncFolderDlg("homePage");
        QVERIFY(d.opens());
        QPointer<SyncFolderDlg> dialog = d.manager.dialog();
        QCOMPARE(dialog->headWidget()->title(), "Narvbox – Sync folders");
        // On a window that is not maximized, the restore button is reported as "maximize".
        dialog->onRestoreBtnClicked();
        const QList<QVariantMap> clicks = d.usage.events("narvbox_mainbox_syncfolders_panel_click");
        QCOMPARE(clicks.size(), 1);
        QCOMPARE(clicks.first().value("target"), "maximize");
        dialog->onCloseBtnClicked();
        QTRY_VERIFY(!dialog);
        // The count stays at 1, so the close added no click, yet it left a stored geometry under
        // "Sync Folder".
        QCOMPARE(d.usage.events("narvbox_mainbox_syncfolders_panel_click").size(), 1);
        QVERIFY(narvbox::loadWindowGeometry("Sync Folder", {}));
        QVERIFY(d.usage.events("narvbox_app_show").isEmpty());
    }

    void aFolderListThatFailsOffersToTryAgain()
    {
        Dialog d;
        d.service.on("getSyncFolderList", [](const cloud::Call& call) { call.fail("The store is locked"); });
        d.manager.showSyncFolderDlg("homePage");
        QVERIFY(d.opens());
        test::LocalPage page(d.manager.dialog());
        QVERIFY(page.waitFor("text=could not be listed"));
        // Replaced before the retry, which would otherwise meet the same failure. An empty array
        // is a valid answer and leads to the empty page, not to the error.
        d.service.replyTo("getSyncFolderList", {{"cloudSyncFolderList", "[]"}});
        QVERIFY(page.click("#retry"));
        QVERIFY(page.waitFor("text=No sync folders yet"));
        QVERIFY(page.click("#add-folder"));
        QCOMPARE(d.launcher.next(), QStringList({"/tessary", "/addsyncfolderfromnarvbox", "narvbox_syncfolders"}));
    }
};

NARVBOX_TEST(SyncFolderDialogTest)
#include "sync_folder_dialog_test.moc"
