#include "share_page.h"

namespace {

const QString kNames = ".list-row .file-name";
// Goes by the accessibility attribute, so the tests also hold the page to telling assistive tools
// what is selected.
const QString kSelected = "[aria-selected=true] .file-name";

} // namespace

/// The shared-folder page against a stand-in of its object: what it asks for, and what it makes of the answers.
class SharePageTest : public QObject
{
    Q_OBJECT

private slots:
    void browsesTheSharedFoldersAndDownloadsTheSelection()
    {
        SharePage page;
        // Added as somebody else's, so it reaches the page in a different list from the person's
        // own shares, with the creator's name to show.
        const QString team = page.object->addShare("Team", false, "Grace");
        page.object->addShare("Mine");
        // The times are picked to tell the two sorting rules apart: Photos is the oldest at 100
        // but leads as a folder, then Budget.xlsx at 300 comes before Notes.txt at 200.
        const QString photos = page.object->add(team, "0", "Photos", true, 0, 100);
        page.object->add(team, "0", "Budget.xlsx", false, 2048, 300);
        const QString notes = page.object->add(team, "0", "Notes.txt", false, 10, 200);
        page.object->add(team, photos, "Beach.jpg", false);
        QVERIFY(page.open());

        QVERIFY(page.waitFor(".list-row text=Shared by Grace"));
        QTRY_COMPARE(page.texts(kNames), (QStringList{"Mine", "Team"}));
        QVERIFY(page.doubleClick("text=Team"));
        // Folders first, then the newest.
        QTRY_COMPARE(page.texts(kNames), (QStringList{"Photos", "Budget.xlsx", "Notes.txt"}));
        QCOMPARE(page.object->calls("getInfoList").last().value("groupId").toString(), team);

        // The click selects Photos, the shift-click extends the range over all three rows, and the
        // control-click takes Budget.xlsx out of the middle, which leaves two rows that don't
        // touch.
        QVERIFY(page.click("text=Photos"));
        QVERIFY(page.click("text=Notes.txt", Qt::ShiftModifier));
        QVERIFY(page.click("text=Budget.xlsx", Qt::ControlModifier));
        QTRY_COMPARE(page.texts(kSelected), (QStringList{"Photos", "Notes.txt"}));
        // A right click on a row that is already selected has to keep the whole selection, or the
        // menu would download one item instead of two.
        QVERIFY(page.rightClick("text=Photos"));
        QVERIFY(page.click("[role=menuitem] text=Download"));
        QVERIFY(page.waitFor(".toast text=Downloading 2 items"));
        const QVariantMap download = page.object->calls("batchDownloadOrUpdate").value(0);
        // Files and folders travel in separate lists, and the parent "0" is the top level of the
        // share.
        QCOMPARE(download.value("fileMetaIdList").toStringList(), QStringList{notes});
        QCOMPARE(download.value("folderMetaIdList").toStringList(), QStringList{photos});
        QCOMPARE(download.value("groupId").toString(), team);
        QCOMPARE(download.value("parentMetaId").toString(), "0");

        // Home goes to the first row and Return opens it. The first time that is Photos, which is
        // entered; inside it Beach.jpg is the only row, so the same two keys open a file.
        page.press(Qt::Key_Home);
        page.press(Qt::Key_Return);
        QVERIFY(page.waitFor("[aria-current] text=Photos"));
        QVERIFY(page.waitFor("text=Beach.jpg"));
        page.press(Qt::Key_Home);
        page.press(Qt::Key_Return);
        QTRY_COMPARE(page.object->calls("openCloudFile").size(), 1);
        QCOMPARE(page.object->calls("openCloudFile").value(0).value("fileName").toString(), "Beach.jpg");
        QVERIFY(page.click("button.crumb text=Shared folders"));
        QTRY_COMPARE(page.texts(kNames), (QStringList{"Mine", "Team"}));
    }

    void makesRenamesAndRemovesWithNamesAsTheyAre()
    {
        SharePage page;
        const QString team = page.object->addShare("Team");
        page.object->add(team, "0", "Old.txt", false);
        QVERIFY(page.open());
        QVERIFY(page.doubleClick("text=Team"));

        QVERIFY(page.click("#new"));
        QVERIFY(page.click("[role=menuitem] text=Folder"));
        // Each part would show a different mistake in handling: quotes and the backslash in JSON,
        // %1 in QString::arg, the ampersand and tag in HTML, and the last two characters in the
        // text encoding.
        const QString folder = R"(Q3 "plan" %1 & <b> \ 季度)";
        QVERIFY(page.type("#dialog-name", folder));
        page.press(Qt::Key_Return);
        QVERIFY(page.waitFor(QString(".list-row[aria-selected=true] text=") + folder));
        QCOMPARE(page.object->calls("createFolder").value(0).value("name").toString(), folder);

        QVERIFY(page.click("text=Old.txt"));
        page.press(Qt::Key_F2);
        QVERIFY(page.waitFor("#rename-field"));
        // Characters 0 to 3 are the "Old" of "Old.txt": renaming starts with the extension left
        // out of the selection.
        QCOMPARE(page.evaluate("[document.activeElement.selectionStart, document.activeElement.selectionEnd].join()"),
                 QVariant("0,3"));
        // A slash is not accepted in a name. The field must stay open for another try and nothing
        // may be sent to the object.
        QVERIFY(page.type("#rename-field", "a/b"));
        page.press(Qt::Key_Return);
        QVERIFY(page.waitFor("#rename-field"));
        QVERIFY(page.object->calls("renameCloudFile").isEmpty());
        QVERIFY(page.type("#rename-field", "New & <i>.txt"));
        page.press(Qt::Key_Return);
        QVERIFY(page.waitFor(".list-row text=New & <i>.txt"));
        QCOMPARE(page.object->calls("renameCloudFile").value(0).value("newName").toString(), "New & <i>.txt");
        // Both names on the page contain markup. If either had been inserted as HTML, there would
        // be an i or b element to count. Numbers come back from the script as doubles, hence 0.0.
        QCOMPARE(page.evaluate("document.querySelectorAll('i, b').length"), QVariant(0.0));

        // The first dialog is cancelled and must send nothing; only the second, confirmed one may
        // remove the file.
        page.press(Qt::Key_Delete);
        QVERIFY(page.click("#dialog-cancel"));
        QVERIFY(page.object->calls("remove").isEmpty());
        page.press(Qt::Key_Delete);
        QVERIFY(page.waitFor(".dialog text=Remove “New & <i>.txt”?"));
        QVERIFY(page.click("#dialog-confirm"));
        QVERIFY(page.waitForGone(".list-row text=New & <i>.txt"));
        QCOMPARE(page.object->calls("remove").value(0).value("showErrorBubble"), QVariant(false));
        // find() compares whole names, so this shows that the folder was stored exactly as typed
        // and outlived the removal of the file.
        QCOMPARE(page.object->item(page.object->find(folder)).name, folder);
    }

    void copiesAndMovesIntoAPickedFolder()
    {
        SharePage page;
        const QString team = page.object->addShare("Team");
        const QString other = page.object->addShare("Other");
        const QString archive = page.object->add(other, "0", "Archive", true);
        const QString report = page.object->add(team, "0", "Report.docx", false);
        page.object->add(team, "0", "Setup.exe", false);
        // Makes checkFileCanCopy() answer canCopy as false for this name, while the file itself
        // counts as downloaded.
        page.object->refusedCopies << "Setup.exe";
        // add() gives files the state 6, which it calls downloaded. Setting 0 makes this the one
        // file that the page can't copy from a local path.
        page.object->setFileState(page.object->add(team, "0", "Elsewhere.pdf", false), 0);
        QVERIFY(page.open());
        QVERIFY(page.doubleClick("text=Team"));

        QVERIFY(page.rightClick("text=Report.docx"));
        QVERIFY(page.click("[role=menuitem] text=Copy to"));
        // It starts where the person is.
        QVERIFY(page.waitFor(".folder-picker [aria-current] text=Team"));
        QVERIFY(page.click(".folder-picker button.crumb text=Shared folders"));
        QVERIFY(page.doubleClick(".folder-picker .list-row text=Other"));
        // A single click picks Archive as the target without entering it, so its id is expected as
        // the parent below.
        QVERIFY(page.click(".folder-picker .list-row text=Archive"));
        QVERIFY(page.click("#picker-confirm"));
        QVERIFY(page.waitFor(".toast text=Copied “Report.docx” to “Archive”"));
        const QVariantMap copy = page.object->calls("copyTo").value(0);
        QCOMPARE(copy.value("targetGroupId").toString(), other);
        QCOMPARE(copy.value("targetParentId").toString(), archive);
        // The copy is made from the local file, so the page has to pass on the cache path that
        // record() gave it.
        QCOMPARE(copy.value("sourceItemLocalPath").toString(), "/cache/Report.docx");

        QVERIFY(page.rightClick("text=Setup.exe"));
        QVERIFY(page.click("[role=menuitem] text=Copy to"));
        QVERIFY(page.click(".folder-picker button.crumb text=Shared folders"));
        QVERIFY(page.click(".folder-picker .list-row text=Other"));
        QVERIFY(page.click("#picker-confirm"));
        QVERIFY(page.waitFor(".toast text=may not be copied"));
        QVERIFY(page.rightClick("text=Elsewhere.pdf"));
        QVERIFY(page.click("[role=menuitem] text=Copy to"));
        // Confirmed without choosing another folder, since the refusal depends on the file and not
        // on the target.
        QVERIFY(page.click("#picker-confirm"));
        QVERIFY(page.waitFor(".toast text=is not on this computer yet. Download it, then copy it."));
        // Still the one call for Report.docx: neither the refused file nor the one that isn't
        // downloaded got as far as copyTo().
        QCOMPARE(page.object->calls("copyTo").size(), 1);

        QVERIFY(page.rightClick("text=Report.docx"));
        QVERIFY(page.click("[role=menuitem] text=Move to"));
        QVERIFY(page.click(".folder-picker button.crumb text=Shared folders"));
        // Here the target is a share itself and not a folder in it, so the parent must be the root
        // id "0".
        QVERIFY(page.click(".folder-picker .list-row text=Other"));
        QVERIFY(page.click("#picker-confirm"));
        QVERIFY(page.waitForGone(".list-row text=Report.docx"));
        const QVariantMap move = page.object->calls("moveTo").value(0);
        QCOMPARE(move.value("metaId").toString(), report);
        QCOMPARE(move.value("targetGroupId").toString(), other);
        QCOMPARE(move.value("targetParentId").toString(), "0");
    }

    void followsThePushesOfTheObject()
    {
        SharePage page;
        const QString team = page.object->addShare("Team", false);
        const QString kept = page.object->add(team, "0", "Kept.txt", false);
        const QString gone = page.object->add(team, "0", "Gone.txt", false);
        QVERIFY(page.open());
        QVERIFY(page.doubleClick("text=Team"));
        QVERIFY(page.waitFor("text=Gone.txt"));

        test::ShareFolderStandIn::Item arrived{"900", team, "0", "Arrived.pdf", false, 5, 1'800'000'000};
        // Its parent "77" is not the open folder, so the page has to leave it out although the
        // group matches.
        test::ShareFolderStandIn::Item elsewhere{"901", team, "77", "Elsewhere.pdf"};
        page.object->push("onNotifyShareFolderAction",
                          {{"action", "create"},
                           {"itemList", QVariantList{page.object->record(arrived), page.object->record(elsewhere)}}});
        QVERIFY(page.waitFor(".list-row text=Arrived.pdf"));
        QVERIFY(page.waitForGone(".list-row text=Elsewhere.pdf"));

        // A changed copy is pushed while the stored item stays as it was. The task id matters
        // later, because stopping the transfer must name the same "5".
        test::ShareFolderStandIn::Item moving = page.object->item(kept);
        moving.taskId = "5";
        moving.fileState = 2;
        moving.progress = 40;
        page.object->push("onNotifyShareFolderTransferProgress",
                          {{"itemList", QVariantList{page.object->record(moving)}}});
        QVERIFY(page.waitFor(".list-row text=Kept.txt >> [role=progressbar][aria-valuenow='40']"));
        QVERIFY(page.rightClick("text=Kept.txt"));
        QVERIFY(page.click("[role=menuitem] text=Stop transfer"));
        QTRY_COMPARE(page.object->calls("cancelSyncTask").value(0).value("taskId").toString(), "5");

        page.object->push("onNotifyShareFolderRemoveItem",
                          {{"itemList", QVariantList{QVariantMap{{"metaId", gone}, {"groupId", team}}}}});
        QVERIFY(page.waitForGone(".list-row text=Gone.txt"));

        // The lost share is named by its group id under "fileId". As it is the share being shown,
        // the page has to go back to the list of shares as well as say so.
        page.object->push("onNotifyShareFolderLinkGroupRemoved",
                          {{"itemList", QVariantList{QVariantMap{{"fileId", team}}}}});
        QVERIFY(page.waitFor(".toast text=“Team” is no longer shared with you"));
        QVERIFY(page.waitFor("[aria-current] text=Shared folders"));

        // The options that the window was opened with lead into a shared folder, listed or not.
        const QString unlisted = page.object->addShare("Unlisted");
        // An option is plain text of the form key=value, here "groupid=" followed by the id of the
        // share.
        page.object->push("onNotifyDeepLinkOptionList", {{"deepLinkOptionList", QStringList{"groupid=" + unlisted}}});
        QVERIFY(page.waitFor("[aria-current] text=Unlisted"));
        QCOMPARE(page.object->calls("getInfoList").last().value("groupId").toString(), unlisted);
    }

    void everyStateSaysWhatToDoNext()
    {
        {
            // Each page has a scope of its own, so the signed-in one is gone, with its service and
            // core, before the signed-out one is made.
            SharePage page;
            // Without holding the answer, the loading state could pass before the test had seen
            // it.
            page.object->hold("getLinkInfoList");
            QVERIFY(page.open());
            QVERIFY(page.waitFor(".state.loading text=Loading your shared folders"));
            page.object->release("getLinkInfoList");
            QVERIFY(page.waitFor(".state.empty text=No shared folders yet"));
            QVERIFY(page.click(".state #new-shared-folder"));
            QVERIFY(page.type("#dialog-name", "Family"));
            page.press(Qt::Key_Return);
            // A new shared folder opens, to be filled.
            QVERIFY(page.waitFor("[aria-current] text=Family"));
            QVERIFY(page.waitFor(".state.empty text=This folder is empty"));
            QVERIFY(page.waitFor(".state #empty-upload"));

            // Set after the folder has been listed once, so that F5 is what meets the refusal.
            page.object->fail("getInfoList");
            page.press(Qt::Key_F5);
            QVERIFY(page.waitFor(".state.error text=“Family” could not be listed"));
            QVERIFY(page.waitFor("#retry"));
        }
        {
            SharePage page(SharePage::SignedOut);
            QVERIFY(page.open());
            QVERIFY(page.waitFor(".state text=You are signed out"));
            QVERIFY(page.waitFor("#check-again"));
            // Signed out, the page must find that out before asking for any shares.
            QVERIFY(page.object->calls("getLinkInfoList").isEmpty());
        }
    }

    void sharingWaitsForAVerifiedIdentity()
    {
        SharePage page;
        page.object->identityRequired = true;
        QVERIFY(page.open());
        QVERIFY(page.click(".page-header #new-shared-folder"));
        QVERIFY(page.waitFor(".dialog text=Verify your identity to share"));
        QVERIFY(page.click("#dialog-confirm"));
        QTRY_COMPARE(page.object->calls("showUserIdentityDialog").value(0).value("appName").toString(), "narvbox");
        // The name is not asked for and no share is made until the identity has been verified.
        QVERIFY(page.object->calls("createLinkFolder").isEmpty());

        // Stands for a verification done in the meantime. The second click reaches the name dialog
        // only if the page does not hold on to the earlier answer.
        page.object->identityRequired = false;
        QVERIFY(page.click(".page-header #new-shared-folder"));
        QVERIFY(page.waitFor("#dialog-name"));
    }
};

NARVBOX_TEST(SharePageTest)
#include "share_page_test.moc"
