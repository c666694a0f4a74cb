/*
 * Calls the shared-folder page's object over its bridge, against a scripted service, and checks
 * both what it asks of the service and the JSON that the page gets back. Where a SharePage is
 * built, it belongs to one test, so scripted replies do not carry over to the next. The service
 * either answers through a handler set with on(), or holds a request until the test takes it with
 * next() and replies by hand. Holding lets a test look at the argument, or delete the object,
 * while the request is still open.
 */
#include "core/settings/setting.h"
#include "platform/runtime/json_helper.h"
#include "platform/web/page_channel.h"
#include "share_folder_fixture.h"
#include "web/calls/answers.h"

#include <QJsonArray>

namespace {

// Reduces a list of records to their ids in the order given, so that one comparison checks both
// which records came and how they are sorted. A value that is not an array gives an empty list.
QStringList metaIds(const QJsonValue& records)
{
    QStringList ids;
    for (const QJsonValue& record : records.toArray())
        ids << record["metaid"].toString();
    return ids;
}

} // namespace

class ShareFolderListingTest : public QObject
{
    Q_OBJECT

private slots:
    // The request is held so that its argument can be checked before a reply exists. The page
    // passes only the group; the depth and the two flags are filled in by the object.
    void aFolderIsListedFoldersFirstAndNewestFirst()
    {
        SharePage p;
        p.service.hold("getInfoList");
        const int call = p.page.start("getInfoList", {{"groupId", "g1"}}, false);
        const cloud::Call sent = p.service.next("getInfoList");
        const auto argument = sent.argument<narv::drel::GetInfoListArg>();
        QVERIFY(argument);
        QCOMPARE(argument->groupId, "g1");
        QCOMPARE(argument->userId, "");
        QCOMPARE(argument->parentId, "");
        QCOMPARE(argument->depth, 1);
        QVERIFY(argument->needSync && argument->usedV5);

        GetInfoListResult result;
        // The items go in unsorted. Folders come first by falling mtime (3, 1), then the files (5,
        // 5). "odd" has the highest mtime, 9, but its type is neither "folder" nor "file", so it
        // still ends up last.
        result.items = {cloudItem("odd", "linkfolder", 9), cloudItem("file5", "file", 5),
                        cloudItem("folder1", "folder", 1), cloudItem("file5b", "file", 5),
                        cloudItem("folder3", "folder", 3)};
        // Index 1 is file5 here, before sorting. In the answer the same item stands at index 2,
        // behind the two folders.
        result.items[1].size = 1 << 20;
        sent.reply(result);
        const QJsonObject answer = p.page.answer(call);
        QCOMPARE(answer["result"], true);
        // Items of equal age keep the service's order.
        QCOMPARE(metaIds(answer["files"]), (QStringList{"folder3", "folder1", "file5", "file5b", "odd"}));
        // The two ids are easy to mix up: metaid carries the item's own id, while id carries its
        // fileId. The fixture sets no progress, and the page then sees -1.
        const QJsonObject file = answer["files"][2].toObject();
        QCOMPARE(file["metaid"], "file5");
        QCOMPARE(file["id"], "file-file5");
        QCOMPARE(file["fname"], "file5");
        QCOMPARE(file["share_name"], "file5");
        QCOMPARE(file["fsize"], 1 << 20);
        QCOMPARE(file["progress"], -1);
    }

    // Compares raw text, not parsed objects, so that key order, number format and escapes count
    // too.
    void aListingIsAnsweredWithTheTextOfItsRecords()
    {
        // The answer is written straight from the items, and must be the very text of their records' objects.
        SharePage p;
        QString text;
        // call() hands back a parsed object, in which the original text is lost, so the text is
        // caught on the channel. The lambda keeps just the latest result, so the listing has to be
        // the last call before the comparison.
        QObject::connect(p.container.channel(), &zoreroz::PageChannel::resultReady,
                         [&](int, const QString& json) { text = json; });
        // This mtime does not fit into 32 bits, and neither does the size of 5 << 40 below
        // (5497558138880). Narrowing either one while writing would change the text.
        narv::drel::CloudItem folder = cloudItem("f1", "folder", 1'767'225'600'123);
        // Quotes and backslashes must be escaped in JSON, while the angle brackets may stand as
        // they are. Both ways of writing have to agree on all of them.
        folder.name = R"(Plans "2026" \ <b>draft</b>)";
        folder.cache = R"(C:\Users\me\Plans)";
        folder.linkGroupId = "lg1";
        folder.originType = "linkfolder";
        folder.shareCTime = 42;
        narv::drel::CloudItem file = cloudItem("f2", "file", 7);
        file.name = "季度报告\t\x01.docx";
        file.size = qint64(5) << 40;
        file.ctime = -1;
        file.fileState = 3;
        file.progress = 55;
        file.taskId = "t9";
        file.parentId = "f1";
        narv::drel::CloudItem unreadable = cloudItem("f3", "file", 6);
        // These bytes are not valid UTF-8: 0xff cannot occur in it, and ed a0 80 would encode a
        // lone surrogate. The direct writer has to replace them just as the conversion to a
        // QString does.
        unreadable.name = "a\xff\xed\xa0\x80z";
        GetInfoListResult result;
        result.items = {unreadable, file, folder};
        p.service.on("getInfoList", [&](const cloud::Call& call) { call.reply(result); });
        QCOMPARE(p.page.call("getInfoList", {{"groupId", "g1"}})["result"], true);

        QJsonArray records;
        // The items were sent in the reverse order. This is the order that the listing must give
        // them: the folder, then the files with mtime 7 and 6.
        for (const narv::drel::CloudItem& item : {folder, file, unreadable}) {
            QJsonObject record;
            ShareFolderJsApi::cloudItemToJson(item, record);
            records.append(record);
        }
        QCOMPARE(text, JsonHelper::convertQJsonToString(QJsonObject{{"result", true}, {"files", records}}));
    }

    void aFolderOfSeveralPagesIsListedWhole()
    {
        // The service gives a folder a page at a time, by the name that each page comes after; the order of the whole
        // crosses the pages.
        SharePage p;
        // Keyed by the name that a request continues after. The first request gets a and b and
        // goes on after "b", the second gets c and goes on after "c", and the third gets d and e
        // with no name to go on from, which ends the listing.
        const QMap<std::string, std::pair<std::vector<narv::drel::CloudItem>, std::string>> pages{
            {"", {{cloudItem("a", "file", 1), cloudItem("b", "folder", 2)}, "b"}},
            {"b", {{cloudItem("c", "file", 3)}, "c"}},
            {"c", {{cloudItem("d", "folder", 4), cloudItem("e", "file", 5)}, ""}},
        };
        bool failLast = false;
        // The handler captures failLast by reference, so setting it later changes the replies
        // without a new handler. A name that is not in the map would give an empty page with
        // nothing to follow.
        p.service.on("getInfoList", [&](const cloud::Call& call) {
            const std::string after = call.argument<narv::drel::GetInfoListArg>()->after;
            GetInfoListResult result;
            std::tie(result.items, result.continueAfter) = pages.value(after);
            result.state = failLast && after == "c" ? 3 : 0;
            call.reply(result);
        });
        const QJsonObject answer = p.page.call("getInfoList", {{"groupId", "g1"}});
        QCOMPARE(answer["result"], true);
        // Sorted as one list: the folders d (4) and b (2) come from the last and the first page,
        // then the files e (5), c (3) and a (1) from all three.
        QCOMPARE(metaIds(answer["files"]), (QStringList{"d", "b", "e", "c", "a"}));
        QCOMPARE(answer["files"][0]["id"], "file-d");
        QCOMPARE(p.service.calls("getInfoList").size(), 3);

        // A page that fails fails the whole.
        failLast = true;
        // The first two pages still succeed here, but their items are dropped: the page gets no
        // partial listing.
        QCOMPARE(p.page.call("getInfoList", {{"groupId", "g1"}}),
                 QJsonObject({{"result", false}, {"files", QJsonArray()}}));
    }

    // A state other than 0 means failure even when the reply carries items. The item "a" must not
    // reach the page, yet "files" is still present as an empty array.
    void aFailedListingAnswersNoFiles()
    {
        SharePage p;
        p.service.on("getInfoList", [](const cloud::Call& call) {
            GetInfoListResult result;
            result.state = 3;
            result.items = {cloudItem("a", "file", 1)};
            call.reply(result);
        });
        QCOMPARE(p.page.call("getInfoList", {{"groupId", "g1"}}),
                 QJsonObject({{"result", false}, {"files", QJsonArray()}}));
    }

    // Builds the container by hand because a SharePage would start a core. The shape of a failure
    // differs by method: a listing adds an empty "files", the links give only "result", and the
    // dialog answers under its own key.
    void aRequestThatCannotBeSentStillAnswers()
    {
        // No core: nothing can reach the service.
        QWidget window;
        KxWebViewContainer container{&window, 0, "drelsharefolder"};
        auto* api = new ShareFolderJsApi(&container, nullptr);
        container.setJavaScriptObject("clientAPI", api);
        test::DirectPage page{&container};
        QCOMPARE(page.call("getInfoList", {{"groupId", "g1"}}),
                 QJsonObject({{"result", false}, {"files", QJsonArray()}}));
        QCOMPARE(page.call("getLinkInfoList", {{"userId", "1001"}}), QJsonObject({{"result", false}}));
        QCOMPARE(page.call("showUserIdentityDialog", {{"appName", "share"}}),
                 QJsonObject({{"showDialogResult", false}}));
    }

    void aReplyAfterTheWindowClosedReachesNobody()
    {
        SharePage p;
        p.service.hold("getInfoList");
        const int call = p.page.start("getInfoList", {{"groupId", "g1"}}, false);
        const cloud::Call sent = p.service.next("getInfoList");
        // Deleting the object while its request is open is what closing the window amounts to
        // here. The reply that follows must not touch the deleted object.
        delete p.api;
        sent.reply(GetInfoListResult());
        // Gives a late answer time to arrive. Without this wait the check below would pass even if
        // one were on its way.
        p.settle();
        QVERIFY(!p.page.result(call));
    }

    // A refusal has to come before anything is sent, so the service's call counts are checked as
    // well as the answers.
    void aCallWithoutArgumentsIsRefused()
    {
        SharePage p;
        for (const char* slot : {"getInfoList", "getLinkInfoList", "getIdentityState", "showUserIdentityDialog"}) {
            QCOMPARE(p.page.call(slot), answers::inputJsonInvalidResult());
        }
        // Here the arguments can be read but the user id is empty, which has an error text of its
        // own.
        QCOMPARE(p.page.call("getIdentityState", {{"userId", ""}}), answers::errorResult("input userId empty"));
        p.settle();
        // These are the service's method names. Two differ from the page's: getIdentityState asks
        // for getUserIdentityInfo, and showUserIdentityDialog for showUserIdentityVerifyDialog.
        for (const char* method :
             {"getInfoList", "getLinkInfoList", "getUserIdentityInfo", "showUserIdentityVerifyDialog"})
            QCOMPARE(p.service.calls(method).size(), 0);
    }

    void linksKeepOnlySharedGroupsAndFolders()
    {
        SharePage p;
        p.service.on("getLinkInfoList", [](const cloud::Call& call) {
            const auto argument = call.argument<narv::drel::GetLinkInfoListArg>();
            // linkType and needSync are passed on from the page's call, which says nothing of
            // needParentPath. A failed check returns from this handler only, before the reply.
            QVERIFY(argument && argument->linkType == 2 && argument->needSync && !argument->needParentPath);
            GetLinkInfoListResult result;
            GroupLinkInfo group;
            group.id = "link1";
            group.type = "group";
            group.name = "Plans";
            group.groupId = "g7";
            group.ctime = 11;
            group.mtime = 12;
            group.creator.id = "2002";
            group.creator.corpId = "c1";
            group.fileId = "f9";
            group.fileName = "Plans";
            // A copy that differs only in its type, so nothing but the type can be the reason it
            // is dropped. It is sent first, which moves the kept link to index 0 of the answer.
            GroupLinkInfo file = group;
            file.type = "file";
            result.linkInfos = {file, group};
            FolderLinkInfo mine;
            mine.item = cloudItem("m1", "folder", 4);
            mine.item.originType = "linkfolder";
            mine.item.creator = "1001";
            // The same idea for the person's own links: this copy differs from the kept one in
            // originType alone.
            FolderLinkInfo other = mine;
            other.item.originType = "group";
            result.myLinkInfos = {other, mine};
            call.reply(result);
        });
        const QJsonObject answer =
            p.page.call("getLinkInfoList", {{"linkType", 2}, {"userId", "1001"}, {"needSync", true}});
        QCOMPARE(answer["result"], true);
        QCOMPARE(answer["linkInfos"].toArray().size(), 1);
        QCOMPARE(answer["linkInfos"][0]["share_creator"],
                 QJsonObject({{"id", "2002"}, {"name", ""}, {"avatar", ""}, {"corpid", "c1"}}));
        // The record mixes two sources: metaid is the id of the link, while id and fname come from
        // the linked file's fileId and fileName. Fields that the link does not set appear as empty
        // text or 0, not as missing keys.
        QCOMPARE(answer["linkInfos"][0]["file"], QJsonObject({{"metaid", "link1"},
                                                              {"id", "f9"},
                                                              {"groupid", "g7"},
                                                              {"ftype", ""},
                                                              {"fname", "Plans"},
                                                              {"fsize", 0},
                                                              {"ctime", 11},
                                                              {"mtime", 12},
                                                              {"linkgroupid", ""}}));
        QCOMPARE(answer["myLinkInfos"].toArray().size(), 1);
        QCOMPARE(answer["myLinkInfos"][0]["share_type"], "linkfolder");
        QCOMPARE(answer["myLinkInfos"][0]["share_creator"]["id"], "1001");
        QCOMPARE(answer["myLinkInfos"][0]["file"]["ftype"], "folder");

        // Neither the service's message nor its code is passed on for this method, unlike
        // getIdentityState, which reports the code as "state".
        p.service.on("getLinkInfoList", [](const cloud::Call& call) { call.fail("The store is locked", 5); });
        QCOMPARE(p.page.call("getLinkInfoList", {{"userId", "1001"}}), QJsonObject({{"result", false}}));
    }

    void theIdentityStateReadsItsEntries()
    {
        struct Case
        {
            const char* verifyResult;
            int expected;
        };
        SharePage p;
        // The service sends verify_result as text and the page gets a number. Leading blanks are
        // skipped and reading stops at the first character that is no digit, so "  -7x" gives -7,
        // and text without a number gives 0.
        for (const Case& c : {Case{"2", 2}, Case{"  -7x", -7}, Case{"abc", 0}}) {
            p.service.on("getUserIdentityInfo", [&](const cloud::Call& call) {
                // forceRpc is added by the object; the page passes only the user id. The reply
                // leaves out idnumber and idname, which the page then sees as empty text.
                QCOMPARE(call.entries(), cloud::TextMap({{"userId", "1001"}, {"forceRpc", "true"}}));
                call.reply({{"folderShareIdentity", "1"}, {"userid", "1001"}, {"verify_result", c.verifyResult}});
            });
            QCOMPARE(p.page.call("getIdentityState", {{"userId", "1001"}}),
                     QJsonObject({{"folderShareIdentity", "1"},
                                  {"idnumber", ""},
                                  {"idname", ""},
                                  {"userid", "1001"},
                                  {"verify_result", c.expected}}));
        }
        p.service.on("getUserIdentityInfo", [](const cloud::Call& call) { call.fail("Not verified", 9); });
        QCOMPARE(p.page.call("getIdentityState", {{"userId", "1001"}}),
                 QJsonObject({{"callstatus", "error"}, {"state", 9}}));
    }

    void theIdentityDialogNeedsAnOnlineAccount()
    {
        // This service keeps no accounts online, so it has no identity to check: the page hears that no dialog showed.
        SharePage p;
        // The service is ready to answer, so the missing dialog can only come from the object not
        // asking. The count at the end confirms that.
        p.service.replyTo("showUserIdentityVerifyDialog");
        QCOMPARE(p.page.call("showUserIdentityDialog", {{"appName", "share"}}),
                 QJsonObject({{"showDialogResult", false}}));
        p.settle();
        QCOMPARE(p.service.calls("showUserIdentityVerifyDialog").size(), 0);
    }

    void newDocumentsGetANameOfTheirKind()
    {
        // Translated through the object's own tr(), so the comparison holds in whichever language
        // the test runs.
        const QString unnamed = ShareFolderJsApi::tr("Unnamed File");
        // 0x10001 to 0x10005 are the known codes. The neighbours on both sides, 0x10000 and
        // 0x10006, get the plain name without an extension.
        const QList<std::pair<int, QString>> cases = {
            {0x10001, unnamed + ".pom"},
            {0x10002, unnamed + ".pof"},
            {0x10003, ShareFolderJsApi::tr("NewNarv") + ".docx"},
            {0x10004, ShareFolderJsApi::tr("NewUx") + ".xlsx"},
            {0x10005, ShareFolderJsApi::tr("NewQvw") + ".pptx"},
            {0x10000, unnamed},
            {0x10006, unnamed},
        };
        for (const auto& [code, name] : cases)
            QCOMPARE(ShareFolderJsApi::defaultNewFileName(code), name);
    }

    void theStartTellsThePageWhenToListAgain()
    {
        SharePage p;
        const narvbox::Setting<uint> interval(narvbox::Store::Cloud,
                                              "usercenter/narvbox/shareFolderAutoUpdateGroupListTime");
        // A value that is already stored would hide the default of 180 which the first call below
        // has to give.
        interval.remove();
        int ready = 0;
        connect(p.api, &ShareFolderJsApi::webPageInitialed, this, [&] { ++ready; });
        QCOMPARE(p.page.call("notifyWebPageInitialed"), QJsonObject({{"autoUpdateGroupListTime", 180}}));
        interval.set(60);
        QCOMPARE(p.page.call("notifyWebPageInitialed"), QJsonObject({{"autoUpdateGroupListTime", 60}}));
        // The signal is emitted on both calls, so a page that reports itself again is noticed
        // again.
        QCOMPARE(ready, 2);
        interval.remove();
    }
};

// The class with Q_OBJECT is defined in a .cpp, so its generated moc code has to be included here,
// after the class.
NARVBOX_TEST(ShareFolderListingTest)
#include "share_folder_listing_test.moc"
