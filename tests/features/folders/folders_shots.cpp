/*
 * Takes pictures of the sync-folder dialog and of the detail window of one folder, in their list,
 * empty, loading, error, menu and confirmation states. A scene prepares the service's answers,
 * opens the dialog and attaches a page helper, through which the tests wait for text, click and
 * wait for painting before they grab the window. The detail window is then led through further
 * states by pushed notifications.
 */
#include "features/folders/sync_folder_detail_page.h"
#include "features/folders/sync_folder_dialog.h"
#include "folders_fixture.h"
#include "support/base/scaled_shots.h"
#include "support/desktop/fake_desktop.h"
#include "support/web/local_page.h"

namespace {

const QString kEveryState = QStringLiteral(R"([
    {"fileId":"f1","localPath":"/home/ada/Reports","syncStatus":0},
    {"fileId":"f2","localPath":"/home/ada/Photos/季度 2026","syncStatus":1},
    {"fileId":"f3","localPath":"/home/ada/Projects/Launch plan","syncStatus":2},
    {"fileId":"f5","localPath":"/home/ada/Budget","syncStatus":0,"failedCount":3}
])");
// The adjacent raw strings join into one JSON text. This folder stands apart from the others
// because it is delivered under a key of its own, dissociateSyncFolderList.
const QString kBroken = QStringLiteral(
    R"([{"fileId":"f4","localPath":"/media/usb/Archive","syncStatus":3,"errorMessage":"This is not the folder that )"
    R"(was synced: that one was moved away, or its drive is not mounted. To sync this one, stop syncing and add it )"
    R"(again."}])");

/// The sync-folder dialog over a service that answers the folder list with \a answer, or not at all.
struct Scene : FoldersFixture
{
    // The answers are set before the dialog is shown, so that its first request already meets
    // them. The page comes last because it attaches to the dialog that the manager has by then.
    // Without an answer the list request is held, which keeps the loading state.
    explicit Scene(std::optional<cloud::TextMap> answer)
    {
        if (answer)
            service.replyTo("getSyncFolderList", *answer);
        else
            service.hold("getSyncFolderList");
        service.replyTo("getSyncFolderDetailInfo",
                        {{"detailInfo", R"({"fileId":"f2","localPath":"/home/ada/Photos/季度 2026","syncStatus":1,)"
                                        R"("fileCount":1284,"waitingCount":12,"setSyncFolderTime":1798444800})"}});
        manager.showSyncFolderDlg("homePage");
        page.emplace(manager.dialog());
    }

    void shoot(const QString& waitFor, const QString& name) { shoot(*page, waitFor, name); }

    void shoot(test::LocalPage& on, const QString& waitFor, const QString& name)
    {
        // Text can be in the page before it is drawn, so the wait for painting has to follow the
        // wait for the text, or the grab could show the state before.
        QVERIFY(on.waitFor(waitFor));
        QVERIFY(on.waitForPaint());
        test::scaledShot(manager.dialog()->grab(), name);
    }

    // Members are destroyed in reverse order: the page goes before the manager whose dialog it is
    // attached to, and the launcher outlives both.
    test::FakeLauncher launcher;
    SyncFolderDlgMgr manager;
    std::optional<test::LocalPage> page;
};

} // namespace

class FoldersShots : public QObject
{
    Q_OBJECT

private slots:
    void folderList()
    {
        Scene({{{"cloudSyncFolderList", kEveryState}, {"dissociateSyncFolderList", kBroken}}})
            .shoot(".list-row text=Archive", "folders-list");
    }

    void firstStart() { Scene({{{"cloudSyncFolderList", "[]"}}}).shoot("text=No sync folders yet", "folders-empty"); }

    void loading() { Scene(std::nullopt).shoot("text=Listing your sync folders", "folders-loading"); }

    void failure()
    {
        // The empty braces make an empty optional, so the list request is held while the scene is
        // built. The failing handler is set after that, and shoot() waits until the error text
        // appears.
        Scene scene({});
        scene.service.on("getSyncFolderList", [](const cloud::Call& call) { call.fail("The store is locked"); });
        scene.shoot("text=could not be listed", "folders-error");
    }

    void stopSyncing()
    {
        Scene scene({{{"cloudSyncFolderList", kEveryState}}});
        // The menu belongs to a row, so the list has to be there before the right click. The menu
        // is then grabbed before the click on its entry replaces it with the confirmation.
        QVERIFY(scene.page->waitFor("text=Up to date"));
        QVERIFY(scene.page->rightClick(".list-row text=Reports"));
        scene.shoot("text=Stop syncing", "folders-menu");
        QVERIFY(scene.page->click("text=Stop syncing"));
        scene.shoot("#dialog-confirm", "folders-stop");
    }

    void details()
    {
        Scene scene({{{"cloudSyncFolderList", kEveryState}}});
        QPointer<SyncFolderDetailPage> window;
        SyncFolderDetailPage::showFor(window, {{"fileId", "f2"}, {"groupId", "g1"}, {"fileName", "季度 2026"}});
        test::LocalPage page(window);
        // The count of 1284 from the detail answer is shown with a separator, so this text appears
        // only once that answer has reached the page.
        QVERIFY(page.waitFor("text=1,284"));
        QVERIFY(page.waitForPaint());
        test::scaledShot(window->grab(), "folders-detail");

        // The pushed notification carries the path as Base64 of its UTF-8 bytes, while the
        // service's detail answer above carries it as plain text.
        const QString path = QString::fromLatin1(QString("/home/ada/Photos/季度 2026").toUtf8().toBase64());
        // In a raw string \t stays a backslash and a letter, which JSON then reads as a tab. The
        // file name thus holds a real control character, as the message says.
        scene.pushActions({{"type", "notifySyncFolderDetailChange"},
                           {"detailInfo", QString(R"({"fileId":"f2","localPath":"%1","syncStatus":0,"fileCount":1283,)"
                                                  R"("failedCount":1,"errorMessage":"“Q3\tplan.txt” cannot be )"
                                                  R"(synced: A name cannot contain “/” or control characters."})")
                                              .arg(path)}});
        QVERIFY(page.waitFor("text=Not synced"));
        QVERIFY(page.waitForPaint());
        test::scaledShot(window->grab(), "folders-detail-refused");

        scene.pushActions(
            {{"type", "notifySyncFolderDetailChange"},
             {"detailInfo",
              QString(
                  R"({"fileId":"f2","localPath":"%1","syncStatus":3,)"
                  R"("errorMessage":"This is not the folder that was synced: that one was moved away, or its drive )"
                  R"(is not mounted. To sync this one, stop syncing and add it again."})")
                  .arg(path)}});
        // This control is awaited because the push with status 3 brings it up, so the picture
        // cannot show the refused state from before.
        QVERIFY(page.waitFor("#retry-sync"));
        QVERIFY(page.waitForPaint());
        test::scaledShot(window->grab(), "folders-detail-error");
        // The detail window is not part of the scene, so the test deletes it itself.
        delete window;
    }

    void atScaleTwo() { QVERIFY(test::shootAtScaleTwo("folders_shots")); }
};

NARVBOX_TEST(FoldersShots)
#include "folders_shots.moc"
