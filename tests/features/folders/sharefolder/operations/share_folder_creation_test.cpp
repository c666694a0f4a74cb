/*
 * Checks what the page's creation calls send to the faked service and how the replies become the
 * page's JSON, for online documents, shared folders, plain folders, files and desktop links. Each
 * test works on a fresh SharePage and sets the service's answers before the calls that need them.
 * The service can refuse in two ways, by failing the call or by replying with a non-zero state or
 * an error result, and both are covered. The desktop link is judged by the files in the test's
 * home folder instead.
 */
#include "share_ops_fixture.h"
#include "support/base/files.h"
#include "support/desktop/fake_desktop.h"
#include "web/calls/answers.h"

using namespace narv::drel;

class ShareFolderCreationTest : public QObject
{
    Q_OBJECT

private slots:
    void onlineDocumentsAreAskedForByKind()
    {
        // fileType picks the service method, the key sent in place of the number and the default
        // name. An unlisted number such as 7 still goes to createOnlineDocument, with an empty key
        // and a name without a suffix.
        const struct
        {
            int fileType;
            QString method;
            QString typeKey;
            QString fileName;
            // The default name is told to the page in every row, but sent to the service only in
            // the createProcessFlowFile rows.
            bool sendsName;
        } cases[] = {
            {0x10003, "createOnlineDocument", "narv", "New document.docx", false},
            {0x10001, "createProcessFlowFile", "pom", "Unnamed File.pom", true},
            {0x10002, "createProcessFlowFile", "pof", "Unnamed File.pof", true},
            {7, "createOnlineDocument", "", "Unnamed File", false},
        };
        SharePage p;
        // The document arrives as JSON text inside a text map and must reach the page as a real
        // object, with size as a number.
        p.service.on("createOnlineDocument", [](const cloud::Call& call) {
            call.reply({{"response", R"({"link":"/p/9","size":3})"}});
        });
        // Fails without a networkError entry, so the rows of this kind expect 0 there and not the
        // 5 passed here.
        p.service.on("createProcessFlowFile", [](const cloud::Call& call) { call.fail("Offline", 5); });
        for (const auto& each : cases) {
            const QJsonObject answer = p.page.call("createOnlineDocument", {{"fileType", each.fileType},
                                                                            {"sourceType", 3},
                                                                            {"userId", "1001"},
                                                                            {"parentId", "p1"},
                                                                            {"groupId", "g1"}});
            const QJsonObject param{{"fileType", each.fileType},
                                    {"sourceType", 3},
                                    {"fileName", each.fileName},
                                    {"parentId", "p1"},
                                    {"groupId", "g1"}};
            QCOMPARE(answer["param"], param);
            // The first and the last row share a method, so the last recorded call is the one that
            // belongs to this row.
            const cloud::TextMap sent = p.sentEntries(each.method).last();
            cloud::TextMap expected = {{"fileType", each.typeKey},
                                       {"parentId", "p1"},
                                       {"groupId", "g1"},
                                       {"userID", "1001"},
                                       {"timeout", "10000"}};
            if (each.sendsName)
                expected.insert("fileName", each.fileName);
            QCOMPARE(sent, expected);

            if (each.method == "createOnlineDocument") {
                QCOMPARE(answer["result"], true);
                QCOMPARE(answer["response"], QJsonObject({{"link", "/p/9"}, {"size", 3}}));
                QVERIFY(!answer.contains("networkError"));
            } else {
                QCOMPARE(answer["result"], false);
                QCOMPARE(answer["networkError"], 0);
                QVERIFY(!answer.contains("response"));
            }
        }
    }

    void aFailedDocumentTellsTheNetworkError()
    {
        SharePage p;
        p.service.on("createOnlineDocument", [](const cloud::Call& call) {
            DrelIpcResult result;
            result.state = 2;
            // The number comes as text and is expected back as 404. A response that is not JSON
            // gives a null under its key; a missing key would read as Undefined and fail the
            // comparison.
            result.resultMap = {{"networkError", "404"}, {"response", "not json"}};
            call.fail(result);
        });
        const QJsonObject answer = p.page.call("createOnlineDocument", {{"fileType", 0x10004}});
        QCOMPARE(answer["result"], false);
        QCOMPARE(answer["networkError"], 404);
        QCOMPARE(answer["response"], QJsonValue::Null);
        QCOMPARE(p.page.call("createOnlineDocument"), answers::inputJsonInvalidResult());
    }

    void aSharedFolderAnswersWhatTheServiceMade()
    {
        SharePage p;
        const cloud::TextMap made = {{"result", "ok"},  {"msg", "made"},       {"folderid", "9"},
                                     {"groupid", "g9"}, {"linkgroupid", "l9"}, {"name", "季度 & <b>"}};
        // The registered handler looks at reply on each call, so assigning another function
        // changes the service's answer without registering again.
        std::function<void(const cloud::Call&)> reply = [&](const cloud::Call& call) { call.reply(made); };
        p.service.on("createLinkFolder", [&](const cloud::Call& call) { reply(call); });
        const QJsonObject create{
            {"userId", "1001"}, {"groupId", "g1"}, {"targetParentMetaId", "p1"}, {"name", "季度 & <b>"}};

        QCOMPARE(p.page.call("createLinkFolder", create),
                 QJsonObject({{"result", true},
                              {"params", QJsonObject{{"msg", "made"},
                                                     {"result", "ok"},
                                                     {"folderid", "9"},
                                                     {"groupid", "g9"},
                                                     {"linkgroupid", "l9"},
                                                     {"name", "季度 & <b>"}}}}));
        // The page's group is not the new folder's.
        QCOMPARE(
            p.sentEntries("createLinkFolder").first(),
            cloud::TextMap(
                {{"userId", "1001"}, {"groupid", ""}, {"parentId", "p1"}, {"fileid", ""}, {"name", "季度 & <b>"}}));

        // The call succeeds while the service's own result is an error; params then holds msg and
        // result and none of the folder's keys.
        reply = [](const cloud::Call& call) { call.reply({{"result", "error"}, {"msg", "The name is taken."}}); };
        QCOMPARE(p.page.call("createLinkFolder", create)["params"],
                 QJsonObject({{"msg", "The name is taken."}, {"result", "error"}}));
        reply = [](const cloud::Call& call) {
            DrelIpcResult result;
            result.state = 1;
            // A failed call may carry an ok and a folder id, but only msg is passed on, so the
            // page cannot take the folder for made.
            result.resultMap = {{"msg", "Refused"}, {"result", "ok"}, {"folderid", "9"}};
            call.fail(result);
        };
        QCOMPARE(p.page.call("createLinkFolder", create),
                 QJsonObject({{"result", false}, {"params", QJsonObject{{"msg", "Refused"}}}}));
    }

    void foldersAndFilesAreMadeSilentlyAndAnswered()
    {
        SharePage p;
        CreateFolderResult folder;
        folder.message = "";
        p.service.on("createFolder", [&](const cloud::Call& call) { call.reply(folder); });
        const QJsonObject makeFolder{
            {"userId", "1001"}, {"groupId", "g1"}, {"targetParentMetaId", "p1"}, {"name", "a\\b \"c\" %1"}};
        QCOMPARE(p.page.call("createFolder", makeFolder), QJsonObject({{"result", true}, {"errormsg", ""}}));
        const auto sentFolder = p.sent<CreateFolderArg>("createFolder");
        QVERIFY(sentFolder && sentFolder->bSilent);
        // The backslash, the quotes and %1 must arrive unchanged; a name that was escaped twice or
        // had its marker filled in would differ.
        QCOMPARE(QString::fromStdString(sentFolder->folderName), "a\\b \"c\" %1");
        QCOMPARE(sentFolder->groupId + '/' + sentFolder->parentId, "g1/p1");
        // The service still replies here, so the non-zero state alone has to make the result
        // false.
        folder.state = 3;
        folder.message = "The name is taken.";
        QCOMPARE(p.page.call("createFolder", makeFolder),
                 QJsonObject({{"result", false}, {"errormsg", "The name is taken."}}));

        CreateFileResult file;
        file.item.id = "A";
        file.item.fileId = "B";
        p.service.on("createFile", [&](const cloud::Call& call) { call.reply(file); });
        const QJsonObject answer = p.page.call(
            "createNewFile",
            {{"userId", "1001"}, {"fileName", "新建.docx"}, {"targetGroupId", "g1"}, {"targetParentMetaId", "p1"}});
        QCOMPARE(answer["result"], true);
        QCOMPARE(answer["file"]["action"], "create");
        QCOMPARE(answer["file"]["metaid"], "A");
        QCOMPARE(answer["file"]["id"], "B");
        const auto sentFile = p.sent<CreateFileArg>("createFile");
        // A new file names no source on disk; an upload through the same service method gives the
        // local path there.
        QVERIFY(sentFile && sentFile->fromHomePageCreate && sentFile->source.empty());
        QCOMPARE(QString::fromStdString(sentFile->fileName), "新建.docx");
        QCOMPARE(sentFile->extraParam, (std::map<std::string, std::string>{{"triggerParam", "narvboxShare"}}));
    }

    void aJustSharedFolderIsLookedUpByItsLowerCaseKeys()
    {
        SharePage p;
        p.service.on("getCloudFileInfo", [](const cloud::Call& call) {
            const auto asked = call.argument<GetCloudFileInfoArg>();
            // Without a group the lookup fails, which is what happens to groupId and folderId in
            // camel case below. Otherwise the asked ids are echoed, so the answer shows which keys
            // were read.
            if (asked->groudId.empty())
                return call.fail("No such folder", 4);
            GetCloudFileInfoResult result;
            result.item.id = asked->fileId;
            result.item.groupId = asked->groudId;
            call.reply(result);
        });
        const QJsonObject found = p.page.call("createFolderShareFinished", {{"groupid", "g1"}, {"folderid", "9"}});
        QCOMPARE(found["result"], true);
        QCOMPARE(found["file"]["metaid"], "9");
        QCOMPARE(found["file"]["groupid"], "g1");
        QCOMPARE(p.page.call("createFolderShareFinished", {{"groupId", "g1"}, {"folderId", "9"}}),
                 QJsonObject({{"result", false}}));
    }

    void aDesktopLinkIsNamedOnlyAsAFile()
    {
        SharePage p;
        const test::FakeLauncher launcher;
        QCOMPARE(p.page.call("createShareFolderDesktopLink", {{"linkName", "Our files"}}),
                 QJsonObject({{"result", true}}));
        QVERIFY(test::readFile("Desktop/Our files.desktop").contains("/options=sharefolder /from=desktop"));
        // Names with a separator of either kind, the two dot entries and control characters are
        // refused. The line break in the last one would end the name's line in the .desktop file
        // and start an Exec entry.
        for (const char* name : {"..\\out", "../out", ".", "..", "a\tb", "a\nExec=x"}) {
            QCOMPARE(p.page.call("createShareFolderDesktopLink", {{"linkName", name}}),
                     QJsonObject({{"result", false}}));
        }
        // The refused names must not have left a file on the desktop beside the first one.
        QCOMPARE(QDir(test::homePath("Desktop")).entryList(QDir::Files), QStringList({"Our files.desktop"}));
        QCOMPARE(p.page.call("createShareFolderDesktopLink"), answers::inputJsonInvalidResult());
    }
};

NARVBOX_TEST(ShareFolderCreationTest)
#include "share_folder_creation_test.moc"
