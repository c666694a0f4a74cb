/*
 * Drives the shared-folder page with clicks, keys and menus, and looks at what the page shows,
 * what the scripted service was sent and what the fake launcher was asked to start. A test fills
 * page.folders, opens the page and then acts on it; pushes are made by calling the object's
 * notification methods directly. Answers of the service can be held, released or made to fail,
 * which lets a test look at the page between a request and its answer. Pages are built anew in
 * each test, so no state passes from one to the next.
 */
#include "share_page.h"
#include "support/desktop/fake_desktop.h"

using namespace narv::drel;

namespace {

// The texts come as a list that is compared in order, so a check of the names is a check of the
// sorting too.
const QString kNames = ".list-row .file-name";
const QString kSelected = "[aria-selected=true] .file-name";

/// The meta ids of the items of that group.
QStringList idsIn(const std::vector<CloudItem>& items, const QString& groupId)
{
    // Items of other groups are left out, so an item sent under the wrong group id is missing here
    // and fails the comparison with the expected ids.
    QStringList ids;
    for (const CloudItem& item : items) {
        if (QString::fromStdString(item.groupId) == groupId)
            ids << QString::fromStdString(item.id);
    }
    return ids;
}

QString text(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

} // namespace

/// The shared-folder page with its object, over a service that answers from shared folders in memory: what the page
/// asks for, what reaches the service, and what the page makes of the answers and the pushes.
class SharePageTest : public QObject
{
    Q_OBJECT

private slots:
    void browsesTheSharedFoldersAndDownloadsTheSelection()
    {
        SharePage page;
        const QString team = page.folders.addShare("Team", false, "Grace");
        page.folders.addShare("Mine");
        // The times 100, 300 and 200 bring out the order: Photos is the oldest but comes first as
        // a folder, and among the files Budget.xlsx at 300 goes ahead of Notes.txt at 200.
        const QString photos = page.folders.add(team, "0", "Photos", true, 0, 100);
        page.folders.add(team, "0", "Budget.xlsx", false, 2048, 300);
        const QString notes = page.folders.add(team, "0", "Notes.txt", false, 10, 200);
        const QString beach = page.folders.add(team, photos, "Beach.jpg", false);
        // Has to exist before a file is opened, so that the start is recorded here.
        test::FakeLauncher launcher;
        QVERIFY(page.open());

        QVERIFY(page.waitFor(".list-row text=Shared by Grace"));
        QTRY_COMPARE(page.texts(kNames), (QStringList{"Mine", "Team"}));
        QVERIFY(page.doubleClick("text=Team"));
        // Folders first, then the newest.
        QTRY_COMPARE(page.texts(kNames), (QStringList{"Photos", "Budget.xlsx", "Notes.txt"}));
        QCOMPARE(text(page.folders.sent<GetInfoListArg>("getInfoList").last().groupId), team);

        // The first click selects Photos, Shift extends the selection over Budget.xlsx to
        // Notes.txt, and Control takes Budget.xlsx out again. What is left has a gap in it, and
        // one folder and one file.
        QVERIFY(page.click("text=Photos"));
        QVERIFY(page.click("text=Notes.txt", Qt::ShiftModifier));
        QVERIFY(page.click("text=Budget.xlsx", Qt::ControlModifier));
        QTRY_COMPARE(page.texts(kSelected), (QStringList{"Photos", "Notes.txt"}));
        QVERIFY(page.rightClick("text=Photos"));
        QVERIFY(page.click("[role=menuitem] text=Download"));
        // It says where they go, and offers to show that folder.
        QVERIFY(page.waitFor(".toast text=Downloading 2 items into your cloud drive's folder >> text=Show folder"));
        const auto download = page.service.next("downloadItems").argument<DownloadItemsArg>();
        QVERIFY(download);
        // Files and folders travel in separate lists, so the mixed selection shows up as one id in
        // each. The id "0" further down is the root of the shared folder, the same parent that the
        // items were added under.
        QCOMPARE(idsIn(download->subItems, team), QStringList{notes});
        QCOMPARE(idsIn(download->subFolderItems, team), QStringList{photos});
        QCOMPARE(text(download->groupId), team);
        QCOMPARE(text(download->id), "0");

        // Home goes to the first row, which is Photos because folders come first, and Return opens
        // it. Inside, Beach.jpg is the one row, so the same two keys open a file this time.
        page.press(Qt::Key_Home);
        page.press(Qt::Key_Return);
        QVERIFY(page.waitFor("[aria-current] text=Photos"));
        QVERIFY(page.waitFor("text=Beach.jpg"));
        page.press(Qt::Key_Home);
        page.press(Qt::Key_Return);
        // By its file id, which is not its meta id.
        const QString opened = launcher.next().join(' ');
        // The ampersand closes the id, so a longer id that merely begins the same does not match.
        QVERIFY2(opened.contains("fileid=f" + beach + '&'), qPrintable(opened));
        // One start in all: opening the folder with Return launched nothing.
        QCOMPARE(launcher.starts().size(), 1);
        QVERIFY(page.click("button.crumb text=Shared folders"));
        QTRY_COMPARE(page.texts(kNames), (QStringList{"Mine", "Team"}));
    }

    void makesRenamesAndRemovesWithNamesAsTheyAre()
    {
        SharePage page;
        const QString team = page.folders.addShare("Team");
        page.folders.add(team, "0", "Old.txt", false);
        QVERIFY(page.open());
        QVERIFY(page.doubleClick("text=Team"));

        QVERIFY(page.click("#new"));
        QVERIFY(page.click("[role=menuitem] text=Folder"));
        // A raw string, so the quotes and the backslash are part of the name. The characters are
        // ones that would be changed or lost if the name went through markup, a quoted script or a
        // pattern with numbered places.
        const QString folder = R"(Q3 "plan" %1 & <b> \ 季度)";
        QVERIFY(page.type("#dialog-name", folder));
        page.press(Qt::Key_Return);
        // Joined with a plus, which leaves the %1 in the name alone; a later arg() would replace
        // it.
        QVERIFY(page.waitFor(QString(".list-row[aria-selected=true] text=") + folder));
        // value(0) gives an empty argument when nothing was sent, so a missing call fails the
        // comparison instead of reading past the end of the list.
        QCOMPARE(text(page.folders.sent<CreateFolderArg>("createFolder").value(0).folderName), folder);

        QVERIFY(page.click("text=Old.txt"));
        page.press(Qt::Key_F2);
        QVERIFY(page.waitFor("#rename-field"));
        // For Old.txt the selection runs from 0 to 3: it covers "Old" and leaves the extension
        // out. Both numbers are joined into one string to be compared at once.
        QCOMPARE(page.evaluate("[document.activeElement.selectionStart, document.activeElement.selectionEnd].join()"),
                 QVariant("0,3"));
        // A name with a slash is turned down by the page itself: after Return the field is still
        // there and no rename has reached the service. The valid name that follows goes into that
        // same field.
        QVERIFY(page.type("#rename-field", "a/b"));
        page.press(Qt::Key_Return);
        QVERIFY(page.waitFor("#rename-field"));
        QVERIFY(page.service.calls("rename").isEmpty());
        QVERIFY(page.type("#rename-field", "New & <i>.txt"));
        page.press(Qt::Key_Return);
        QVERIFY(page.waitFor(".list-row text=New & <i>.txt"));
        QCOMPARE(text(page.folders.sent<RenameArg>("rename").value(0).newName), "New & <i>.txt");
        // Names inserted as markup would have created such elements, since the folder's name holds
        // a b tag and the file's an i tag. Numbers from the page's script arrive as doubles, hence
        // 0.0.
        QCOMPARE(page.evaluate("document.querySelectorAll('i, b').length"), QVariant(0.0));

        // The first Delete is cancelled, to show that nothing is sent before the dialog is
        // confirmed.
        page.press(Qt::Key_Delete);
        QVERIFY(page.click("#dialog-cancel"));
        QVERIFY(page.service.calls("remove").isEmpty());
        page.press(Qt::Key_Delete);
        QVERIFY(page.waitFor(".dialog text=Remove “New & <i>.txt”?"));
        QVERIFY(page.click("#dialog-confirm"));
        QVERIFY(page.waitForGone(".list-row text=New & <i>.txt"));
        QCOMPARE(page.folders.sent<RemoveArg>("remove").value(0).showErrorBubble, false);
        // The folder made at the start is still there under its exact name, so the removal took
        // the selected file and not its neighbour.
        QCOMPARE(page.folders.item(page.folders.find(folder)).name, folder);
    }

    void copiesAndMovesIntoAPickedFolder()
    {
        SharePage page;
        const QString team = page.folders.addShare("Team");
        const QString other = page.folders.addShare("Other");
        const QString archive = page.folders.add(other, "0", "Archive", true);
        const QString report = page.folders.add(team, "0", "Report.docx", false);
        page.folders.add(team, "0", "Setup.exe", false);
        // Makes the service refuse this one file, while the copies of the other two go through.
        page.folders.refusedCopies << "Setup.exe";
        page.folders.setFileState(page.folders.add(team, "0", "Elsewhere.pdf", false), 0);
        QVERIFY(page.open());
        QVERIFY(page.doubleClick("text=Team"));

        QVERIFY(page.rightClick("text=Report.docx"));
        QVERIFY(page.click("[role=menuitem] text=Copy to"));
        // It starts where the person is.
        QVERIFY(page.waitFor(".folder-picker [aria-current] text=Team"));
        // The crumb leads up to the list of shared folders. Other is then opened by a double
        // click, but Archive is just selected: the target is the selected row, Archive, and not
        // Other, the folder that the picker shows.
        QVERIFY(page.click(".folder-picker button.crumb text=Shared folders"));
        QVERIFY(page.doubleClick(".folder-picker .list-row text=Other"));
        QVERIFY(page.click(".folder-picker .list-row text=Archive"));
        QVERIFY(page.click("#picker-confirm"));
        QVERIFY(page.waitFor(".toast text=Copied “Report.docx” to “Archive”"));
        const CopyArg copy = page.folders.sent<CopyArg>("copyTo").value(0);
        QCOMPARE(text(copy.targetGroupId), other);
        QCOMPARE(text(copy.targetParentId), archive);
        QCOMPARE(text(copy.sourceItemLocalPath), "/cache/Report.docx");

        QVERIFY(page.rightClick("text=Setup.exe"));
        QVERIFY(page.click("[role=menuitem] text=Copy to"));
        QVERIFY(page.click(".folder-picker button.crumb text=Shared folders"));
        QVERIFY(page.click(".folder-picker .list-row text=Other"));
        QVERIFY(page.click("#picker-confirm"));
        QVERIFY(page.waitFor(".toast text=may not be copied"));
        // A copy within the cloud needs no copy on this computer: the service finds the file by its place in the cache.
        QVERIFY(page.rightClick("text=Elsewhere.pdf"));
        QVERIFY(page.click("[role=menuitem] text=Copy to"));
        // No row is selected here, so the target is the folder that the picker starts in, which is
        // Team.
        QVERIFY(page.click("#picker-confirm"));
        QVERIFY(page.waitFor(".toast text=Copied “Elsewhere.pdf” to “Team”"));
        // Three copies were tried and two were sent: the refused one ended at the check, before
        // copyTo.
        QCOMPARE(page.service.calls("copyTo").size(), 2);
        QCOMPARE(text(page.folders.sent<CopyArg>("copyTo").value(1).sourceItemLocalPath), "/cache/Elsewhere.pdf");
        // Only the installer was the service's to judge.
        QCOMPARE(page.service.calls("checkCloudFileCopyAuthority").size(), 1);

        QVERIFY(page.rightClick("text=Report.docx"));
        QVERIFY(page.click("[role=menuitem] text=Move to"));
        QVERIFY(page.click(".folder-picker button.crumb text=Shared folders"));
        QVERIFY(page.click(".folder-picker .list-row text=Other"));
        QVERIFY(page.click("#picker-confirm"));
        QVERIFY(page.waitForGone(".list-row text=Report.docx"));
        const MoveArg move = page.folders.sent<MoveArg>("moveTo").value(0);
        QCOMPARE(text(move.id), report);
        QCOMPARE(text(move.targetGroupId), other);
        // A shared folder picked as a whole stands for its root, so the parent is "0" and the
        // group id alone says which one it is.
        QCOMPARE(text(move.targetParentId), "0");

        // Copied at once after a rename, before the folder is listed again: from where the rename put it.
        page.folders.hold("getInfoList");
        QVERIFY(page.click(".list-row text=Elsewhere.pdf"));
        page.press(Qt::Key_F2);
        QVERIFY(page.type("#rename-field", "Renamed.pdf"));
        page.press(Qt::Key_Return);
        // The listing is still held, so the new name in this row is the page's own doing and not
        // the result of a fresh listing.
        QVERIFY(page.rightClick(".list-row text=Renamed.pdf"));
        QVERIFY(page.click("[role=menuitem] text=Copy to"));
        QVERIFY(page.click("#picker-confirm"));
        QVERIFY(page.waitFor(".toast text=Copied “Renamed.pdf” to “Team”"));
        // The earlier copies are still in the list of sent arguments, so the latest is the one to
        // look at.
        QCOMPARE(text(page.folders.sent<CopyArg>("copyTo").last().sourceItemLocalPath), "/cache/Renamed.pdf");
        page.folders.release("getInfoList");
    }

    void followsThePushesOfTheObject()
    {
        SharePage page;
        const QString team = page.folders.addShare("Team", false);
        const QString kept = page.folders.add(team, "0", "Kept.txt", false);
        const QString gone = page.folders.add(team, "0", "Gone.txt", false);
        QVERIFY(page.open());
        QVERIFY(page.doubleClick("text=Team"));
        QVERIFY(page.waitFor("text=Gone.txt"));

        // Both items belong to the shared folder on show, but the second has "77" for its parent
        // and not "0", so it lies in a subfolder and must not appear.
        const test::SharedFolders::Item arrived{"900", team, "0", "Arrived.pdf", false, 5, 1'800'000'000};
        const test::SharedFolders::Item elsewhere{"901", team, "77", "Elsewhere.pdf"};
        page.object->onNotifyShareFolderCreateItem(
            {test::SharedFolders::cloudItem(arrived), test::SharedFolders::cloudItem(elsewhere)});
        // The item that belongs here is awaited first, as proof that the push was handled. Checked
        // on its own, the absence of the other would also pass before the push arrived.
        QVERIFY(page.waitFor(".list-row text=Arrived.pdf"));
        QVERIFY(page.waitForGone(".list-row text=Elsewhere.pdf"));

        // A copy, so the service's own item stays without a transfer. That is why a new listing of
        // the folder takes the progress bar away again.
        test::SharedFolders::Item moving = page.folders.item(kept);
        moving.taskId = "5";
        moving.fileState = 2;
        moving.progress = 40;
        page.object->onNotifyShareFolderTransferProgress({{kept, test::SharedFolders::cloudItem(moving)}});
        QVERIFY(page.waitFor(".list-row text=Kept.txt >> [role=progressbar][aria-valuenow='40']"));
        QVERIFY(page.rightClick("text=Kept.txt"));
        QVERIFY(page.click("[role=menuitem] text=Stop transfer"));
        // The page can know this task id from the push alone, as the service's item was never
        // given one.
        QCOMPARE(page.service.next("cancelTask").texts(), QStringList{"5"});

        // The stop lists the folder again.
        QVERIFY(page.waitForGone(".list-row text=Kept.txt >> [role=progressbar]"));

        // Finished transfers, a new file's and the next version of one on show, come in whole without a listing of the
        // folder, which a busy folder would otherwise fetch at each of them.
        const qsizetype listings = page.folders.sent<GetInfoListArg>("getInfoList").size();
        // This file is not added to the service's folder, so its row can come only from the push;
        // a listing would not contain it.
        test::SharedFolders::Item uploaded{"902", team, "0", "Uploaded.pdf", false, 7, 1'800'000'100};
        uploaded.taskId = "6";
        uploaded.fileState = 8;
        uploaded.progress = 100;
        moving.fileState = 8;
        moving.progress = 100;
        // A changed size shows that the row takes over the pushed data: 2048 bytes are 2 KB.
        moving.size = 2048;
        page.object->onNotifyShareFolderTransferProgress(
            {{kept, test::SharedFolders::cloudItem(moving)}, {"902", test::SharedFolders::cloudItem(uploaded)}});
        QVERIFY(page.waitFor(".list-row text=Uploaded.pdf"));
        QVERIFY(page.waitFor(".list-row text=Kept.txt >> text=2 KB"));
        QVERIFY(page.waitForGone(".list-row text=Kept.txt >> [role=progressbar]"));
        // That something does not happen cannot be waited for, so half a second gives a late
        // request time to be counted.
        QTest::qWait(500);
        QCOMPARE(page.folders.sent<GetInfoListArg>("getInfoList").size(), listings);

        // One that comes while the folder is being listed stays, whenever the listing was read.
        page.press(Qt::Key_Backspace);
        QVERIFY(page.waitFor("[aria-current] text=Shared folders"));
        page.folders.hold("getInfoList");
        QVERIFY(page.doubleClick("text=Team"));
        // The push below has to fall between the request and its answer. Without this wait it
        // could come before the listing was asked for, and the case would not be tested.
        QTRY_COMPARE(page.folders.sent<GetInfoListArg>("getInfoList").size(), listings + 1);
        test::SharedFolders::Item meanwhile{"903", team, "0", "Meanwhile.pdf", false, 9, 1'800'000'200};
        meanwhile.taskId = "7";
        meanwhile.fileState = 8;
        meanwhile.progress = 100;
        page.object->onNotifyShareFolderTransferProgress({{"903", test::SharedFolders::cloudItem(meanwhile)}});
        page.folders.release("getInfoList");
        QVERIFY(page.waitFor(".list-row text=Meanwhile.pdf"));
        // Gone.txt is in the listing that was just released, while Meanwhile.pdf was never added
        // to the service's folder and is known from the push alone.
        QVERIFY(page.waitFor(".list-row text=Gone.txt"));

        page.object->onNotifyShareFolderRemoveItem(gone, team);
        QVERIFY(page.waitForGone(".list-row text=Gone.txt"));

        // A shared folder's root has its group's id for a file id.
        page.object->onNotifyShareFolderLinkGroupRemoved({team});
        QVERIFY(page.waitFor(".toast text=“Team” is no longer shared with you"));
        QVERIFY(page.waitFor("[aria-current] text=Shared folders"));

        // The options that the window was opened with lead into a shared folder, listed or not.
        const QString unlisted = page.folders.addShare("Unlisted");
        // No push told the page of this shared folder, so the group id in the options is what
        // leads to it.
        page.object->notifyDeepLinkOptions({"groupid=" + unlisted});
        QVERIFY(page.waitFor("[aria-current] text=Unlisted"));
        QTRY_COMPARE(text(page.folders.sent<GetInfoListArg>("getInfoList").last().groupId), unlisted);
    }

    void everyStateSaysWhatToDoNext()
    {
        {
            SharePage page;
            page.folders.hold("getLinkInfoList");
            QVERIFY(page.open());
            QVERIFY(page.waitFor(".state.loading text=Loading your shared folders"));
            page.folders.release("getLinkInfoList");
            QVERIFY(page.waitFor(".state.empty text=No shared folders yet"));
            // The button is looked for inside the state, because the page's header has one with
            // the same id.
            QVERIFY(page.click(".state #new-shared-folder"));
            QVERIFY(page.type("#dialog-name", "Family"));
            page.press(Qt::Key_Return);
            // A new shared folder opens, to be filled.
            QVERIFY(page.waitFor("[aria-current] text=Family"));
            QVERIFY(page.waitFor(".state.empty text=This folder is empty"));
            QVERIFY(page.waitFor(".state #empty-upload"));

            // The failure is set after the folder has opened, so that F5 meets it in a folder
            // whose name is known and the message can say which one could not be listed.
            page.folders.fail("getInfoList");
            page.press(Qt::Key_F5);
            QVERIFY(page.waitFor(".state.error text=“Family” could not be listed"));
            QVERIFY(page.waitFor("#retry"));
        }
        {
            SharePage page(SharePage::SignedOut);
            QVERIFY(page.open());
            QVERIFY(page.waitFor(".state text=You are signed out"));
            QVERIFY(page.waitFor("#check-again"));
            // Looked at once the signed-out state is on show, when the page has already decided
            // what to do: it does not ask for the list at all.
            QVERIFY(page.service.calls("getLinkInfoList").isEmpty());
        }
    }

    void sharingWaitsForAVerifiedIdentity()
    {
        SharePage page;
        page.folders.identityRequired = true;
        QVERIFY(page.open());
        // The header's button, as the empty list shows another with the same id.
        QVERIFY(page.click(".page-header #new-shared-folder"));
        QVERIFY(page.waitFor(".dialog text=Verify your identity to share"));
        QVERIFY(page.click("#dialog-confirm"));
        QTRY_COMPARE(page.identityDialogs, QStringList{"narvbox"});
        // Confirming opens the identity check and ends there; no shared folder is created along
        // the way.
        QVERIFY(page.service.calls("createLinkFolder").isEmpty());

        // The page is not opened again in between, so the second click has to find out afresh that
        // the check is no longer required. It then leads straight to the dialog for the name.
        page.folders.identityRequired = false;
        QVERIFY(page.click(".page-header #new-shared-folder"));
        QVERIFY(page.waitFor("#dialog-name"));
    }
};

NARVBOX_TEST(SharePageTest)
#include "share_page_test.moc"
