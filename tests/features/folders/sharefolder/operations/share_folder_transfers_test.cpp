/*
 * Checks how the page's transfer calls reach the faked service: batch download, export, upload of
 * a file or a folder, and cancelling. The tests sign in where membership matters, answer the
 * folder dialog through chooseFolder, make the page calls and inspect the recorded arguments.
 * Membership and the dialog both come before the service is asked for a transfer, so a refused or
 * cancelled export must leave no call behind.
 */
#include "share_ops_fixture.h"
#include "support/base/files.h"
#include "web/calls/answers.h"

using namespace narv::drel;

namespace {

std::vector<std::string> idsOf(const std::vector<CloudItem>& items, const std::string& groupId)
{
    // Items of another group are left out, so a wrong or missing group id makes the comparison
    // fail just as a wrong item id does.
    std::vector<std::string> ids;
    for (const CloudItem& item : items) {
        if (item.groupId == groupId)
            ids.push_back(item.id);
    }
    return ids;
}

} // namespace

class ShareFolderTransfersTest : public QObject
{
    Q_OBJECT

private slots:
    void batchDownloadsAreForMembers()
    {
        SharePage p;
        const QJsonObject download{{"fileMetaIdList", QJsonArray{"f1", "f2"}},
                                   {"folderMetaIdList", QJsonArray{"d1"}},
                                   {"userId", "1001"},
                                   {"groupId", "g1"},
                                   {"parentMetaId", "p1"}};
        for (const QString userType : {"", "10"}) {
            p.signInAs(userType);
            // Before the arguments are looked at.
            QCOMPARE(p.page.call("batchDownloadOrUpdate"), answers::errorResult("vip required"));
            QCOMPARE(p.page.call("batchDownloadOrUpdate", download), answers::errorResult("vip required"));
        }
        // Two user types with two calls each give four guides, even for the calls without an
        // argument. They are polled for because they may come after the call has returned.
        QTRY_COMPARE(p.guides, QStringList({"BatchDownloadCloudFile", "BatchDownloadCloudFile",
                                            "BatchDownloadCloudFile", "BatchDownloadCloudFile"}));
        QVERIFY(p.service.calls("downloadItems").isEmpty());

        p.signInAs("20");
        // For a member the missing argument is noticed; the same call gave "vip required" above.
        QCOMPARE(p.page.call("batchDownloadOrUpdate"), answers::inputJsonInvalidResult());
        QCOMPARE(p.page.call("batchDownloadOrUpdate", download), QJsonObject());
        const auto sent = p.sent<DownloadItemsArg>("downloadItems");
        QVERIFY(sent);
        QCOMPARE(sent->userId, "1001");
        QCOMPARE(sent->id, "p1");
        QCOMPARE(idsOf(sent->subItems, "g1"), std::vector<std::string>({"f1", "f2"}));
        QCOMPARE(idsOf(sent->subFolderItems, "g1"), std::vector<std::string>({"d1"}));
    }

    void oneFileIsExportedByAnybodyAndMoreByMembers()
    {
        SharePage p;
        p.signInAs("10");
        // Writing keep creates the folder that the dialog hands back.
        const QString target = QFileInfo(test::writeFile("exports/keep")).path();
        // Counts the folder dialogs, which shows whether a refused export got as far as asking for
        // a target.
        int dialogs = 0;
        chooseFolder(target, &dialogs);
        p.page.call("batchExportFiles", {{"fileIdList", QJsonArray{"f1"}}, {"groupId", "g1"}});
        QCOMPARE(dialogs, 1);
        const auto files = p.sent<DownloadCloudFilesArg>("downloadCloudFiles");
        QVERIFY(files);
        QCOMPARE(files->downloadPath, target.toStdString());
        QCOMPARE(files->fileIdList, std::vector<std::string>({"f1"}));
        QVERIFY(files->isDirPath);

        // A folder, or two files, are not; and no dialog asks where to.
        chooseFolder({}, &dialogs);
        p.page.call("batchExportFiles", {{"folderIdList", QJsonArray{"d1"}}, {"groupId", "g1"}});
        p.page.call("batchExportFiles", {{"fileIdList", QJsonArray{"f1", "f2"}}, {"groupId", "g1"}});
        // Still 1, because the membership check comes before the dialog.
        QCOMPARE(dialogs, 1);
        QTRY_COMPARE(p.guides, QStringList({"BatchExportCloudFile", "BatchExportCloudFile"}));
        // One file still is, but not when the dialog is cancelled.
        p.page.call("batchExportFiles", {{"fileIdList", QJsonArray{"f9"}}});
        // The dialog did open for the single file, and its empty answer stopped the export. The
        // one call counted below is that of f1.
        QCOMPARE(dialogs, 2);
        p.settle();
        QCOMPARE(p.service.calls("downloadCloudFiles").size(), 1);
        QVERIFY(p.service.calls("downloadDir").isEmpty());
    }

    void aMemberExportsFoldersOfAGroupAndFiles()
    {
        SharePage p;
        p.signInAs("20");
        const QString target = QFileInfo(test::writeFile("exports/keep")).path();
        chooseFolder(target);
        // One export becomes two service calls, downloadDir for the folders and downloadCloudFiles
        // for the files.
        p.page.call("batchExportFiles",
                    {{"fileIdList", QJsonArray{"f1"}}, {"folderIdList", QJsonArray{"d1", "d2"}}, {"groupId", "g1"}});
        const auto folders = p.sent<DownloadDirArg>("downloadDir");
        QVERIFY(folders);
        QCOMPARE(folders->groupId, "g1");
        QCOMPARE(folders->fileIdList, std::vector<std::string>({"d1", "d2"}));
        QCOMPARE(folders->downloadPath, target.toStdString());

        // Without a group the folders stay; a cancelled dialog, or nothing to export, sends nothing.
        chooseFolder(target);
        p.page.call("batchExportFiles", {{"fileIdList", QJsonArray{"f2"}}, {"folderIdList", QJsonArray{"d3"}}});
        chooseFolder({});
        p.page.call("batchExportFiles", {{"fileIdList", QJsonArray{"f3"}}, {"groupId", "g1"}});
        chooseFolder(target);
        p.page.call("batchExportFiles", {{"groupId", "g1"}});
        p.settle();
        // d1 and d2 went in the one folder call. The two file calls are f1 and f2: f3 ended at the
        // cancelled dialog, and d3 was dropped without stopping f2 beside it.
        QCOMPARE(p.service.calls("downloadDir").size(), 1);
        QCOMPARE(p.service.calls("downloadCloudFiles").size(), 2);
        QCOMPARE(p.service.calls("downloadCloudFiles").last().argument<DownloadCloudFilesArg>()->fileIdList,
                 std::vector<std::string>({"f2"}));
    }

    void anUploadedFileAnswersWithItsRecordAndTheServicesText()
    {
        SharePage p;
        const QString source = test::writeFile("up/季度 \"报告\" %1 & <b>.txt", "text");
        const QJsonObject upload{
            {"userId", "1001"}, {"targetParentId", "p1"}, {"targetGroupId", "g1"}, {"localPath", source}};

        CreateFileResult stored;
        stored.message = "stored";
        stored.item.id = "A";
        stored.item.fileId = "B";
        stored.item.name = "季度 \"报告\" %1 & <b>.txt";
        // stored is captured by reference, so the changes to its state and message below show in
        // the next reply.
        p.service.on("createFile", [&](const cloud::Call& call) { call.reply(stored); });
        const QJsonObject answer = p.page.call("uploadLocalFile", upload);
        QCOMPARE(answer["result"], true);
        QCOMPARE(answer["errormsg"], "stored");
        QCOMPARE(answer["file"]["metaid"], "A");
        QCOMPARE(answer["file"]["fname"], "季度 \"报告\" %1 & <b>.txt");

        const auto sent = p.sent<CreateFileArg>("createFile");
        QVERIFY(sent);
        // The name is the last part of the local path, and the full path goes along as the source.
        QCOMPARE(QString::fromStdString(sent->fileName), "季度 \"报告\" %1 & <b>.txt");
        QCOMPARE(QString::fromStdString(sent->source), source);
        QCOMPARE(sent->groupId + '/' + sent->parentId, "g1/p1");
        QVERIFY(sent->fromHomePageCreate && !sent->createRoamingRecord);
        QCOMPARE(sent->extraParam, (std::map<std::string, std::string>{{"triggerParam", "narvboxShare"}}));

        // The service replies, but with a non-zero state: the answer then has the message and no
        // file.
        stored.state = 1;
        stored.message = "The disk is full.";
        QCOMPARE(p.page.call("uploadLocalFile", upload),
                 QJsonObject({{"result", false}, {"errormsg", "The disk is full."}}));
        p.service.on("createFile", [](const cloud::Call& call) { call.fail("The service went away."); });
        // Here the call itself fails; the test fixes the result but not the text.
        QCOMPARE(p.page.call("uploadLocalFile", upload)["result"], false);
    }

    void aFolderIsCopiedIntoItsPlaceAndStoredFromThere()
    {
        SharePage p;
        test::writeFile("up/Tree/a.txt", "a");
        test::writeFile("up/Tree/sub/b \"x\".txt", "b");
        const QString cache = test::homePath("cache/Work");
        // Both paths end in a slash here. The folder's name must still come out as Tree, and the
        // joined path as cache/Work/Tree with single slashes.
        p.page.call("uploadLocalFolder", {{"userId", "1001"},
                                          {"targetParentId", "p1"},
                                          {"targetGroupId", "g1"},
                                          {"localPath", test::homePath("up/Tree/")},
                                          {"cache", cache + '/'}});
        // The files are read from their place right after the call, without polling, so the copy
        // has to be done by then.
        QCOMPARE(test::readFile(cache + "/Tree/sub/b \"x\".txt"), "b");
        const cloud::TextMap batch = {{"userID", "1001"}, {"cachePath", cache + "/Tree"}};
        QCOMPARE(p.sentEntries("beginBatchCopy"), QList<cloud::TextMap>{batch});
        QCOMPARE(p.sentEntries("endBatchCopy"), QList<cloud::TextMap>{batch});
        const auto stored = p.sent<BatchCopyArg>("batchCopy");
        QVERIFY(stored);
        // The place and the name are sent apart: dirPath ends in a slash and params holds Tree
        // alone.
        QCOMPARE(QString::fromStdString(stored->dirPath), cache + '/');
        QCOMPARE(stored->params, std::vector<std::string>({"Tree"}));
        QCOMPARE(stored->groupId + '/' + stored->parentId, "g1/p1");
        QCOMPARE(stored->extraParam, (std::map<std::string, std::string>{{"triggerParam", "narvboxShare"},
                                                                         {"transferSource", "narvboxShare"}}));

        // A copy that fails stores nothing, and still ends the batch.
        p.page.call("uploadLocalFolder", {{"userId", "1001"}, {"localPath", test::homePath("gone")}, {"cache", cache}});
        p.settle();
        // The 1 is the call of the first upload; gone does not exist, so nothing may be stored for
        // it.
        QCOMPARE(p.service.calls("batchCopy").size(), 1);
        // cache has no slash at its end this time, and the joined path still gets one.
        QCOMPARE(p.sentEntries("endBatchCopy").last(),
                 cloud::TextMap({{"userID", "1001"}, {"cachePath", cache + "/gone"}}));
    }

    void cancellingATaskAnswersWhetherTheServiceDid()
    {
        SharePage p;
        p.service.on("cancelTask", [](const cloud::Call& call) {
            // Replies to task 7 and fails for any other, so the two answers below differ by the id
            // that was passed on.
            if (call.texts() == QStringList{"7"})
                call.reply();
            else
                call.fail("The transfer has ended already.", 4);
        });
        QCOMPARE(p.page.call("cancelSyncTask", {{"taskId", "7"}}), QJsonObject({{"result", true}}));
        // The service's reason is not handed to the page; the answer holds the result alone.
        QCOMPARE(p.page.call("cancelSyncTask", {{"taskId", "8"}}), QJsonObject({{"result", false}}));
        QCOMPARE(p.page.call("cancelSyncTask"), answers::inputJsonInvalidResult());
    }
};

NARVBOX_TEST(ShareFolderTransfersTest)
#include "share_folder_transfers_test.moc"
