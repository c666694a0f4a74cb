/*
 * Checks the page's calls that change or open something: removing, renaming, ending a share,
 * opening documents, links and folders, and restoring the window. Most tests script the service's
 * answer, call the method as the page does, and compare both what the service received and what
 * the page got back. Calls that open something are caught by a fake launcher or desktop instead.
 */
#include "share_folder_fixture.h"
#include "support/base/files.h"
#include "support/desktop/fake_desktop.h"
#include "web/calls/answers.h"

class ShareFolderChangesTest : public QObject
{
    Q_OBJECT

private slots:
    // The page's metaId must arrive as the argument's id. A failed check inside the handler
    // returns before the reply, so the page's call then goes unanswered as well.
    void aRemovalSendsWhatThePageNamed()
    {
        SharePage p;
        p.service.on("remove", [](const cloud::Call& call) {
            const auto argument = call.argument<narv::drel::RemoveArg>();
            QVERIFY(argument);
            QCOMPARE(argument->id, "41");
            QCOMPARE(argument->fileId, "f41");
            QCOMPARE(argument->groupId, "7");
            QVERIFY(argument->removeCompletely);
            // The page did not ask for a bubble.
            QVERIFY(!argument->showErrorBubble);
            call.reply();
        });
        QCOMPARE(p.page.call("remove", {{"userId", "1001"},
                                        {"groupId", "7"},
                                        {"fileId", "f41"},
                                        {"metaId", "41"},
                                        {"removeCompletely", true}}),
                 QJsonObject({{"result", true}, {"errormsg", ""}}));
        // The same method is scripted anew for the failing case. The service's message reaches the
        // page as errormsg, while the code 16 does not appear in the answer.
        p.service.on("remove", [](const cloud::Call& call) { call.fail("The file is in use", 16); });
        QCOMPARE(p.page.call("remove", {{"metaId", "41"}}),
                 QJsonObject({{"result", false}, {"errormsg", "The file is in use"}}));
    }

    // The new name holds quotes, a "%1", an ampersand and a tag, which careless JSON, text
    // formatting or markup handling would alter; it must come back unchanged. On failure the whole
    // answer is compared, so a "file" entry would fail the test.
    void aRenameAnswersTheRenamedItemOnlyWhenItWorked()
    {
        SharePage p;
        p.service.on("rename", [](const cloud::Call& call) {
            const auto argument = call.argument<narv::drel::RenameArg>();
            QVERIFY(argument && argument->id == "41" && argument->fileId == "f41");
            RenameResult result;
            result.item = cloudItem("41", "file", 9);
            result.item.name = argument->newName;
            call.reply(result);
        });
        const QJsonObject renamed = p.page.call(
            "renameCloudFile", {{"metaId", "41"}, {"fileId", "f41"}, {"newName", "季度 \"%1\" & <b>.docx"}});
        QCOMPARE(renamed["result"], true);
        QCOMPARE(renamed["errString"], "");
        QCOMPARE(renamed["file"]["fname"], "季度 \"%1\" & <b>.docx");

        p.service.on("rename", [](const cloud::Call& call) { call.fail("The name is taken", 17); });
        QCOMPARE(p.page.call("renameCloudFile", {{"metaId", "41"}, {"newName", "b"}}),
                 QJsonObject({{"result", false}, {"errString", "The name is taken"}}));
    }

    // The page sends only the group id and the new name. The cache path in the answer can come
    // from nowhere but the service's reply.
    void aGroupRenameAnswersWhatTheServiceHolds()
    {
        SharePage p;
        p.service.on("renameGroup", [](const cloud::Call& call) {
            const auto argument = call.argument<narv::drel::RenameGroupArg>();
            QVERIFY(argument && argument->groupName == "Plans");
            RenameGroupResult result;
            result.groupId = argument->groupId;
            result.newName = argument->groupName;
            result.cache = "/home/ada/Cloud/Plans";
            call.reply(result);
        });
        QCOMPARE(p.page.call("renameGroup", {{"groupId", "7"}, {"newName", "Plans"}}),
                 QJsonObject(
                     {{"result", true}, {"groupId", "7"}, {"newName", "Plans"}, {"cache", "/home/ada/Cloud/Plans"}}));
    }

    // A call without arguments is refused as invalid input. With them, the page gets an empty
    // object although the service's reply is held back, and the entries are handed on as they are,
    // with nothing added.
    void endingAShareIsLeftToTheService()
    {
        SharePage p;
        p.service.hold("showCancelShareFolderDlg");
        QCOMPARE(p.page.call("showCancelShareFolderDlg"), answers::inputJsonInvalidResult());
        QCOMPARE(p.page.call("showCancelShareFolderDlg", {{"folderId", "0"}, {"groupId", "7"}, {"appName", "share"}}),
                 QJsonObject());
        QCOMPARE(p.service.next("showCancelShareFolderDlg").entries(),
                 cloud::TextMap({{"folderId", "0"}, {"groupId", "7"}, {"appName", "share"}}));
    }

    // No scripted service is set up here. Each changing call must still answer with result false,
    // so that the page is not left waiting.
    void aChangeThatCannotBeSentIsAnsweredAsFailed()
    {
        QWidget window;
        KxWebViewContainer container{&window, 0, "drelsharefolder"};
        auto* api = new ShareFolderJsApi(&container, nullptr);
        container.setJavaScriptObject("clientAPI", api);
        test::DirectPage page{&container};
        QCOMPARE(page.call("remove", {{"metaId", "41"}})["result"], false);
        QCOMPARE(page.call("renameCloudFile", {{"metaId", "41"}})["result"], false);
        QCOMPARE(page.call("renameGroup", {{"groupId", "7"}})["result"], false);
    }

    void openingHandsThePageTextsOn()
    {
        SharePage p;
        test::FakeLauncher launcher;
        QCOMPARE(p.page.call("openCloudFileInCloudDocsPage", {{"fileId", "a&b=c"}}), QJsonObject({{"result", true}}));
        // The file id has to be percent-encoded: "a&b=c" becomes "a%26b%3Dc". Unencoded, the "&"
        // would end the value after "a" and start a second parameter b.
        const QStringList docs = launcher.next();
        QVERIFY2(docs.join(' ').contains("fileId=a%26b%3Dc"), qPrintable(docs.join(' ')));

        QCOMPARE(p.page.call("feedback", {{"url", "no host"}}), answers::errorResult("url is invalid"));
        // The address contains an escape and a bare space. The expected Base64 is made from this
        // very text, so decoding "%7E" or escaping the space on the way would fail the comparison.
        const QString url = "https://help.example.org/q?a=%7E b";
        p.page.call("feedback", {{"url", url}});
        QCOMPARE(launcher.next(),
                 (QStringList{"/velarium", "plugin://pageBrowser?" + url.toUtf8().toBase64(), "/:showtofront"}));
        // Two starts in all, the documents page and the valid address, show that the refused "no
        // host" started nothing.
        QCOMPARE(launcher.starts().size(), 2);

        test::FakeDesktop desktop;
        const QString folder = test::homePath("Shared 季度");
        QVERIFY(QDir().mkpath(folder));
        p.page.call("openLocalFolder", {{"path", folder}});
        // Both sides should name the same folder, so cleanPath() evens out differences such as
        // doubled separators before the comparison.
        QCOMPARE(QDir::cleanPath(desktop.next()), folder);
    }

    void theWindowIsRestoredWhenThePageAsks()
    {
        SharePage p;
        // The window must really be shown before the page asks for its normal state. The window
        // system may apply that change later, hence the repeated check at the end.
        p.window.showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(&p.window));
        p.page.call("webViewShowNormal");
        QTRY_VERIFY(!p.window.isMaximized());
    }
};

NARVBOX_TEST(ShareFolderChangesTest)
#include "share_folder_changes_test.moc"
