/*
 * Checks what the folder selector does with each call its page makes: what it sends to the cloud
 * service, what it answers the page and what it closes with. A Selector holds the page objects for
 * one request, and a DirectPage makes the calls in place of a browser. The calls travel through a
 * TestCore to a ScriptedService, which holds back operationFile until the test replies or fails
 * it. This lets a test look at the selector both before and after the service has answered.
 * Closing is seen only as a recorded signal, since no dialog exists here.
 */
#include "features/transfer/selector/handler.h"
#include "features/transfer/selector/js_object.h"
#include "features/transfer/selector/web_view.h"
#include "platform/runtime/json_helper.h"
#include "platform/runtime/registry.h"
#include "platform/ui/lite_style.h"
#include "platform/web/container.h"
#include "support/base/runner.h"
#include "support/core/test_core.h"
#include "support/scripted/scripted_service.h"
#include "support/web/direct_page.h"
#include "tests/features/transfer/selector/support.h"
#include "web/calls/answers.h"

#include <QSignalSpy>

namespace {

// The source of a move. Its ids differ from those of the chosen folder below, so an entry filled
// from the wrong side shows up: the group is 1 here and 9 there.
const QJsonObject kMove{{"operation", 1}, {"fileId", "5"}, {"groupId", "1"}, {"fileName", "a.txt"}};
// The folder picked in the page. Its groupId and parentId become targetGroupId and targetParentId,
// and its path is joined with slashes to "Mine/Work".
const QJsonObject kWork{
    {"groupId", "9"}, {"parentId", "12"}, {"folderName", "Work"}, {"path", QJsonArray{"Mine", "Work"}}};

// Entries of the second object win over those of the first: merged(kMove, {{"operation", 6}})
// turns operation 1 into 6 and keeps the file's entries. The first object is taken by value, so
// the shared constants stay as they are.
QJsonObject merged(QJsonObject object, const QJsonObject& more)
{
    for (auto it = more.begin(); it != more.end(); ++it)
        object.insert(it.key(), *it);
    return object;
}

/// The selector's page objects, without a browser: the test speaks for the page.
class Selector
{
public:
    // Follows the order the page objects need: the web view is created first, as its container and
    // script object are used next, and the request is handed over before the page can make a call.
    // The spy starts last, so only closings after the set-up are recorded.
    explicit Selector(const QJsonObject& request)
    {
        m_view.createWebView(NarvBoxWebViewBase::containerName);
        OperationDataParser parser;
        parser.parse(requestText(request));
        object()->onSetOperationDataInfo(parser.record());
        m_page = std::make_unique<test::DirectPage>(m_view.container());
        m_results = std::make_unique<QSignalSpy>(object(), &NarvboxFolderSelectorJsObj::sigCloseDlgWithResult);
    }

    NarvboxFolderSelectorJsObj* object() const { return m_view.jsObject(); }
    const NarvboxFolderSelectorWebView& view() const { return m_view; }
    test::DirectPage& page() { return *m_page; }
    /// What the dialog would have been told to close with.
    QStringList results() const
    {
        // One text for each closing. An empty list means that the selector is still open, while a
        // list holding one empty text means that it closed without a result; the tests rely on
        // that difference.
        QStringList texts;
        for (const QList<QVariant>& signal : *m_results)
            texts << signal.value(0).toString();
        return texts;
    }

private:
    // Declared first and so destroyed last, because the page and the spy below both refer to
    // objects that belong to the view.
    NarvboxFolderSelectorWebView m_view;
    std::unique_ptr<test::DirectPage> m_page;
    std::unique_ptr<QSignalSpy> m_results;
};

// The flag is the same whatever the state, so a test can show that the state decides whether the
// reply counts as a name clash.
DrelIpcResult duplicatedName(int state)
{
    DrelIpcResult result;
    result.state = state;
    result.resultMap["isDuplicatedName"] = "true";
    return result;
}

} // namespace

// Each test, and each row of its data, gets a fresh service and a fresh core connected to it.
class CallsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::ScriptedService> m_service;
    std::unique_ptr<test::TestCore> m_core;

private slots:
    void init()
    {
        // The service and its hold are in place before the core connects, so no operationFile call
        // can be answered before the test has seen it.
        m_service = std::make_unique<test::ScriptedService>();
        m_service->hold("operationFile");
        m_core = std::make_unique<test::TestCore>();
        QVERIFY(m_core->waitUntilConnected());
    }

    void cleanup()
    {
        // The core goes first, while the service it is connected to still exists.
        m_core.reset();
        m_service.reset();
    }

    // The expected entries are texts even where the request has numbers, and a row names only
    // those that matter to it. A move from a collection, operation 6, is sent as a plain move,
    // "1". A list of files is joined with semicolons, so "/a" and "/b" become "/a;/b".
    void sendsTheOperationWithItsSourceAndClosesOnTheReply_data()
    {
        QTest::addColumn<QJsonObject>("request");
        QTest::addColumn<QJsonObject>("entries");
        const QJsonObject moved{{"operation", "1"},
                                {"sourceFileId", "5"},
                                {"sourceGroupId", "1"},
                                {"sourceFileName", "a.txt"},
                                {"handleSource", ""}};
        QTest::newRow("move") << merged(kMove, {{"callFrom", "im"}}) << merged(moved, {{"callFrom", "im"}});
        QTest::newRow("move from a collection") << merged(kMove, {{"operation", 6}}) << moved;
        QTest::newRow("upload files") << QJsonObject{{"operation", 3}, {"files", QJsonArray{"/a", "/b"}}}
                                      << QJsonObject{{"operation", "3"}, {"sourceFileList", "/a;/b"}};
        QTest::newRow("upload a file") << QJsonObject{{"operation", 4},
                                                      {"saveToItemType", 4},
                                                      {"filePath", "/a"},
                                                      {"fileId", "5"},
                                                      {"groupId", "1"}}
                                       << QJsonObject{{"saveToItemType", "4"},
                                                      {"sourceFileList", "/a"},
                                                      {"sourceFileId", "5"},
                                                      {"handleSource", ""}};
    }

    void sendsTheOperationWithItsSourceAndClosesOnTheReply()
    {
        QFETCH(QJsonObject, request);
        QFETCH(QJsonObject, entries);
        Selector selector(request);
        // Only started, not awaited: the service holds the call, so waiting for the answer here
        // would block the test before it could reply.
        const int id =
            selector.page().start("folderselector.selectFolder", merged(kWork, {{"targetFileName", "b.txt"}}));
        const cloud::Call sent = m_service->next("operationFile");
        const cloud::TextMap sentEntries = sent.entries();
        // These entries come from the chosen folder and hold for every row. The page's
        // targetFileName, "b.txt", is sent as fileName, while the name in the request goes out as
        // sourceFileName.
        const QJsonObject common{{"targetGroupId", "9"},        {"targetParentId", "12"},
                                 {"targetPath", "Mine/Work"},   {"fileName", "b.txt"},
                                 {"folderName", "Work"},        {"isInPrivateFolder", "false"},
                                 {"openItemAfterSave", "false"}};
        for (const QJsonObject& expected : {common, entries})
            for (auto it = expected.begin(); it != expected.end(); ++it)
                QCOMPARE(sentEntries.value(it.key(), "(missing)"), it->toString());
        QCOMPARE(sentEntries.contains("callFrom"), request.contains("callFrom"));

        // The selector must wait for the service: nothing has closed before the reply, and exactly
        // one closing with an empty text follows it.
        QVERIFY(selector.results().isEmpty());
        sent.reply();
        QCOMPARE(selector.page().answer(id), answers::okResult());
        QCOMPARE(selector.results(), QStringList(""));
    }

    // A clash is answered as ok with isDuplicatedName set, and the selector stays open so that
    // another name or folder can be chosen. Any closing here would lose that chance.
    void aNameClashKeepsTheSelectorOpen()
    {
        Selector selector(kMove);
        const int clash = selector.page().start("folderselector.selectFolder", kWork);
        m_service->next("operationFile").fail(duplicatedName(3));
        QCOMPARE(selector.page().answer(clash), QJsonObject({{"callstatus", "ok"}, {"isDuplicatedName", true}}));
        QVERIFY(selector.results().isEmpty());

        // Only the clash's own state counts as one.
        const int failed = selector.page().start("folderselector.selectFolder", kWork);
        // The same flag with state 1 in place of 3 is an ordinary failure: the page gets an error
        // with isDuplicatedName false, and the selector closes with an empty text.
        m_service->next("operationFile").fail(duplicatedName(1));
        QCOMPARE(selector.page().answer(failed).value("isDuplicatedName"), false);
        QCOMPARE(selector.page().answer(failed).value("callstatus"), "error");
        QCOMPARE(selector.results(), QStringList(""));
    }

    // Ids, groups and files are lists separated by semicolons and matched by position. The first
    // call therefore carries a.txt with file 1 and group 3, the second b.txt with file 2 and group
    // 4.
    void sendsEachFileOnItsOwnThenLeavesSelectMode()
    {
        Selector selector({{"operation", 7}, {"fileId", "1;2"}, {"groupId", "3;4"}, {"files", "/x/a.txt;/x/b.txt"}});
        selector.page().start("folderselector.selectFolder", kWork);
        for (const QString file : {"a", "b"}) {
            const cloud::TextMap entries = m_service->next("operationFile").entries();
            QCOMPARE(entries["fileName"], file + ".txt");
            QCOMPARE(entries["sourceFilePath"], "/x/" + file + ".txt");
            QCOMPARE(entries["sourceFileList"], entries["sourceFilePath"]);
            // Both ids are joined to check them in one comparison: "1" and "3" give "13" for the
            // first file, "2" and "4" give "24" for the second.
            QCOMPARE(entries["sourceFileId"] + entries["sourceGroupId"], file == "a" ? "13" : "24");
        }
        // Waited for, as this call reaches the service on its own time after the files have been
        // sent.
        QVERIFY(test::waitFor([&] { return !m_service->calls("exitSelectMode").isEmpty(); }));
        QCOMPARE(m_service->calls("exitSelectMode").first().entries(),
                 cloud::TextMap({{"callFrom", "sendToShareFolder"}}));
    }

    // The first two rows each leave out one half of the target, the folder or the group; a
    // parentId of "0" is present and is not what gets refused. The last row has two files but one
    // id, so they cannot be paired.
    void refusesWhatLacksAFolderOrMatchingLists_data()
    {
        QTest::addColumn<QJsonObject>("request");
        QTest::addColumn<QJsonObject>("choice");
        QTest::newRow("no folder") << kMove << QJsonObject{{"groupId", "9"}};
        QTest::newRow("no group") << kMove << QJsonObject{{"parentId", "0"}};
        QTest::newRow("more files than ids")
            << QJsonObject{{"operation", 7}, {"fileId", "1"}, {"groupId", "3"}, {"files", "/a;/b"}} << kWork;
    }

    void refusesWhatLacksAFolderOrMatchingLists()
    {
        QFETCH(QJsonObject, request);
        QFETCH(QJsonObject, choice);
        Selector selector(request);
        QCOMPARE(selector.page().request("folderselector.selectFolder", choice),
                 answers::errorResult("Invalid parameters"));
        // Gives a call sent by mistake time to reach the service; without the pause the check
        // below could pass too early.
        QTest::qWait(50);
        QVERIFY(m_service->calls("operationFile").isEmpty());
        // A refusal leaves the selector open, unlike an operation that the service fails.
        QVERIFY(selector.results().isEmpty());
    }

    // The first step of the path becomes rootPath and the others, joined with slashes, restPath:
    // Mine, Work, 2026 gives "Mine" and "Work/2026". With one step restPath is empty, and with no
    // path rootPath is left out altogether. A move normally goes to the service, but with this
    // callFrom and a modal link its choice is returned as well.
    void returnsTheChoiceToAModalCaller_data()
    {
        QTest::addColumn<QJsonObject>("request");
        QTest::addColumn<QJsonArray>("path");
        QTest::addColumn<QJsonObject>("expected");
        const QJsonObject modal{{"modalConnectName", "nbmodal-1-2"}, {"filePath", "/a"}};
        QTest::newRow("upload") << merged(modal, {{"operation", 5}}) << QJsonArray{"Mine", "Work", "2026"}
                                << QJsonObject{{"rootPath", "Mine"}, {"restPath", "Work/2026"}};
        QTest::newRow("one step") << merged(modal, {{"operation", 10}}) << QJsonArray{"Mine"}
                                  << QJsonObject{{"rootPath", "Mine"}, {"restPath", ""}};
        QTest::newRow("no path") << merged(modal, {{"operation", 5}}) << QJsonArray() << QJsonObject();
        QTest::newRow("a caller that wants it") << merged(kMove, merged(modal, {{"callFrom", "ux2ascommand"}}))
                                                << QJsonArray{"Mine"} << QJsonObject{{"rootPath", "Mine"}};
        QTest::newRow("sync") << merged(modal, {{"operation", 8}}) << QJsonArray{"Mine", "Work"}
                              << QJsonObject{{"targetPath", "Mine/Work"}, {"fileId", "77"}, {"folderName", "Work"}};
    }

    void returnsTheChoiceToAModalCaller()
    {
        QFETCH(QJsonObject, request);
        QFETCH(QJsonArray, path);
        QFETCH(QJsonObject, expected);
        Selector selector(request);
        selector.page().call("folderselector.selectFolder", merged(kWork, {{"path", path}, {"fileId", "77"}}));
        // The choice is handed back by closing with it as JSON text, during the call itself and
        // with no service involved.
        QCOMPARE(selector.results().size(), 1);
        const QJsonObject choice = JsonHelper::convertStringToQJson(selector.results().first());
        QCOMPARE(choice.value("targetGroupId"), "9");
        QCOMPARE(choice.value("targetParentId"), "12");
        QVERIFY(!choice.contains("result"));
        // Covers the row without a path, whose expected object is empty and would check nothing in
        // the loop below.
        QCOMPARE(choice.contains("rootPath"), !path.isEmpty());
        for (auto it = expected.begin(); it != expected.end(); ++it)
            QCOMPARE(choice.value(it.key()), *it);
        QVERIFY(m_service->calls("operationFile").isEmpty());
    }

    // The page's short lower-case keys are renamed on the way, for example fname to fileName, and
    // the size stays a number. The JSON then leaves as Base64. Taking value(0) turns a missing
    // result into an empty text, so the comparison fails instead of reading past the list.
    void returnsAChosenFileAsBase64()
    {
        Selector selector({{"operation", 9}, {"modalConnectName", "nbmodal-1-2"}});
        const QJsonObject file{{"groupid", "9"}, {"fileid", "40"}, {"fname", "a.txt"}, {"fsize", 5}, {"storeid", "s"}};
        selector.page().call("folderselector.selectFile", {{"file", file}});
        QCOMPARE(JsonHelper::convertByteArrayToQJson(QByteArray::fromBase64(selector.results().value(0).toLatin1())),
                 QJsonObject(
                     {{"groupId", "9"}, {"fileId", "40"}, {"fileName", "a.txt"}, {"fileSize", 5}, {"storeId", "s"}}));
    }

    // Besides its own entry, the private folder is noted inside handleSource: collectInfo gains a
    // target and keeps the source it came with.
    void aChoiceInThePrivateFolderSaysSo()
    {
        Selector selector(merged(kMove, {{"handleSource", R"({"collectInfo":{"source":"im"}})"}}));
        selector.page().start("folderselector.selectFolder", merged(kWork, {{"isInPrivateFolder", true}}));
        const cloud::TextMap entries = m_service->next("operationFile").entries();
        QCOMPARE(entries["isInPrivateFolder"], "true");
        QCOMPARE(JsonHelper::convertStringToQJson(entries["handleSource"]),
                 QJsonObject({{"collectInfo", QJsonObject{{"source", "im"}, {"target", "secretfolder"}}}}));
    }

    void aRequestThatCannotBeSentFailsInItsOwnWay()
    {
        Selector selector(kMove);
        // Dropped only after the selector is built, so the page objects are intact and just the
        // way to the service is gone. The later cleanup finds an empty pointer, which it can reset
        // again.
        m_core.reset();
        const QJsonObject answer = selector.page().request("folderselector.selectFolder", kWork);
        QCOMPARE(answer.value("callstatus"), "error");
        // A failed operation closes the selector, whereas the failed folder creation below is
        // reported to the page through createdok and a message.
        QCOMPARE(selector.results(), QStringList(""));
        const QJsonObject created = selector.page().request("folderselector.createLinkFolder", {{"name", "Team"}});
        QCOMPARE(created.value("createdok"), false);
        QVERIFY(!created.value("msg").toString().isEmpty());
    }

    // The event goes out although handleSource is not JSON. The request's callFrom arrives as
    // source, custom is passed on unchanged, and entries that the request lacks are sent with
    // empty or false values.
    void tellsThePageItsOperation()
    {
        Selector selector(merged(kMove, {{"callFrom", "im"}, {"custom", "c1"}, {"handleSource", "not json"}}));
        selector.page().call("folderselector.switchTitle");
        const QJsonObject event = selector.page().takeEvent("event.folderselector.operation");
        QCOMPARE(event, QJsonObject({{"operation", 1},
                                     {"corpid", ""},
                                     {"sourceFileName", "a.txt"},
                                     {"source", "im"},
                                     {"position", ""},
                                     {"showPrivateFolderEntrance", false},
                                     {"autoOpenPrivateFolder", false},
                                     {"custom", "c1"}}));
    }

    // These are asked with call and compared directly, so each answer has to be there when the
    // call returns. The last row has a text without a host as its address, which is an error and
    // not a page.
    void answersThePagesQuestionsAtOnce_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QJsonObject>("params");
        QTest::addColumn<QJsonObject>("answer");
        const QJsonObject enabled{{"result", QJsonObject{{"enabled", true}}}};
        QTest::newRow("new folders") << "folderselector.checkSupportCreateFolderEntry" << QJsonObject() << enabled;
        QTest::newRow("renaming") << "folderselector.checkSupportRenameEntry" << QJsonObject() << enabled;
        QTest::newRow("searching") << "folderselector.checkSupportSearchFileEntry" << QJsonObject() << enabled;
        QTest::newRow("the private folder") << "folderselector.checkPrivateFolderPrivilege" << QJsonObject()
                                            << QJsonObject{{"hasPrivateFolderPrivilegeNow", false}};
        QTest::newRow("a company") << "isCompanyAccount" << QJsonObject() << QJsonObject{{"isCompanyAccount", false}};
        QTest::newRow("a page that opens nowhere")
            << "openPage" << QJsonObject{{"url", "no host"}} << QJsonObject{{"callstatus", "error"}};
    }

    void answersThePagesQuestionsAtOnce()
    {
        QFETCH(QString, method);
        QFETCH(QJsonObject, params);
        QFETCH(QJsonObject, answer);
        Selector selector(kMove);
        QCOMPARE(selector.page().call(method, params), answer);
    }

    void itsTopStripMovesTheWindow()
    {
        Selector selector(kMove);
        const KxWebViewContainer* container = selector.view().container();
        // The strip's lower edge lies between 19 and 21 units. Only the height goes through px, so
        // the check holds at other display scales.
        QVERIFY(container->isInDragArea({700, px(19)}));
        QVERIFY(!container->isInDragArea({700, px(21)}));
    }

    // The answer is the larger of the stored limit and what the user types allow. Type 101 does
    // not raise a stored 300, so the 500 in the first row comes from 105. Type 104 lifts a stored
    // 0 to 100, and type 12 has no limit of its own, so even 30 stays.
    void limitsSharedFoldersByUserType_data()
    {
        QTest::addColumn<QString>("userTypes");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("count");
        QTest::newRow("the largest wins") << "105,101" << 300 << 500;
        QTest::newRow("a larger stored limit stays") << "101" << 300 << 300;
        QTest::newRow("a floor") << "104" << 0 << 100;
        QTest::newRow("others get what is stored") << "12" << 30 << 30;
    }

    void limitsSharedFoldersByUserType()
    {
        QFETCH(QString, userTypes);
        QFETCH(int, stored);
        QFETCH(int, count);
        const QStringList types = userTypes.split(',');
        // The first type is stored alone and the others together: "105,101" is split into "105"
        // and "101". With a single type the second value is an empty text.
        qzr::RegistryKey::cloud().setValue("usertype", types.first());
        qzr::RegistryKey::cloud().setValue("multi_usertype", types.mid(1).join(','));
        KDrelIpcLoginCache login = test::ScriptedService::signedInUser();
        login.privilegesByUserType[types.first()]["user_free_group_member_number"] = stored;
        m_service->setLogin(login);
        // The new login reaches the core some time after it is set; a selector asked before that
        // would count with the old limit.
        QVERIFY(test::waitFor([&] { return m_core->cloudSvr()->loginInfo() == login; }));

        Selector selector(kMove);
        QCOMPARE(selector.page().call("folderselector.getShareFolderMemberCountLimit"),
                 QJsonObject({{"result", QJsonObject{{"count", count}}}}));
    }
};

NARVBOX_TEST(CallsTest)
#include "calls_test.moc"
