/*
 * Drives the page's copy, move and clipboard calls against a faked cloud service and compares both
 * ends: the JSON the page gets back and the argument the service received. Each test builds its
 * own SharePage, registers answers where it needs them, makes the page calls and then reads what
 * was recorded. Some answers capture a local result by reference, so changing that local changes
 * what the next call is told. A call without an argument is expected to give
 * inputJsonInvalidResult, which is not the same as an empty answer.
 */
#include "platform/runtime/product.h"
#include "share_ops_fixture.h"
#include "web/calls/answers.h"
#include "web/helpers/file_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

using namespace narv::drel;

namespace {

// The whole answer of checkFileCanCopy. The outer result and the inner "ok" stay the same even for
// a refusal, so canCopy alone carries the decision.
QJsonObject verdict(bool canCopy, const QString& fileId)
{
    return {{"result", true}, {"params", QJsonObject{{"result", "ok"}, {"canCopy", canCopy}, {"fileId", fileId}}}};
}

} // namespace

class ShareFolderCopyMoveTest : public QObject
{
    Q_OBJECT

private slots:
    // The same request is sent three times while the local result changes: an untouched state
    // gives the file, Pending with a taskId gives the task, and 4 gives a bare failure.
    void aCopyAnswersItsItemOrItsTask()
    {
        SharePage p;
        CopyResult copied;
        copied.item.id = "A";
        copied.item.fileId = "B";
        // The service answers a copy that goes on as a task as a success.
        p.service.on("copyTo",
                     [&](const cloud::Call& call) { copied.state == 4 ? call.fail(copied) : call.reply(copied); });
        const QJsonObject copy{{"userId", "1001"},
                               {"targetGroupId", "g2"},
                               {"targetParentId", "p2"},
                               {"sourceItemLocalPath", "/cache/季度 \"报告\".txt"}};
        const QJsonObject answer = p.page.call("copyTo", copy);
        QCOMPARE(answer["result"], true);
        QCOMPARE(answer["file"]["metaid"], "A");
        const auto sent = p.sent<CopyArg>("copyTo");
        // The page gave no ids for the source, so its path is all that names it and the id fields
        // must stay empty.
        QVERIFY(sent && sent->id.empty() && sent->groupId.empty() && sent->fileId.empty());
        QCOMPARE(sent->targetGroupId + '/' + sent->targetParentId, "g2/p2");
        QCOMPARE(QString::fromStdString(sent->sourceItemLocalPath), "/cache/季度 \"报告\".txt");
        QCOMPARE(sent->extraParam, (std::map<std::string, std::string>{{"findByIdIfFailed", "true"}}));

        // Still being made: a transfer.
        copied.state = ResultState::Pending;
        copied.extraParam = {{"taskId", "12"}};
        QCOMPARE(p.page.call("copyTo", copy), QJsonObject({{"result", true}, {"taskId", "12"}}));
        copied.state = 4;
        QCOMPARE(p.page.call("copyTo", copy), QJsonObject({{"result", false}}));
    }

    void aMoveNamesItsItemByIdAndCache()
    {
        SharePage p;
        MoveResult moved;
        moved.item.id = "A";
        // State 0 is sent as a reply and any other as a failure, so setting moved.state further
        // down switches this handler to the refusal.
        p.service.on("moveTo",
                     [&](const cloud::Call& call) { moved.state == 0 ? call.reply(moved) : call.fail(moved); });
        const QJsonObject move{{"userId", "1001"},    {"targetGroupId", "g2"}, {"targetParentId", "p2"},
                               {"cache", "/cache/a"}, {"metaId", "A"},         {"groupId", "g1"}};
        const QJsonObject answer = p.page.call("moveTo", move);
        QCOMPARE(answer["result"], true);
        QCOMPARE(answer["file"]["metaid"], "A");
        const auto sent = p.sent<MoveArg>("moveTo");
        QVERIFY(sent && sent->parentId.empty());
        QCOMPARE(sent->id + '/' + sent->groupId + '/' + sent->sourceItemLocalPath, "A/g1//cache/a");

        moved.state = 6;
        moved.errResult = "nameConflict";
        moved.message = "The name is taken.";
        QCOMPARE(p.page.call("moveTo", move),
                 QJsonObject({{"result", false}, {"errResult", "nameConflict"}, {"errString", "The name is taken."}}));
    }

    void handoversNameNoTargetAndAreNotAnswered()
    {
        SharePage p;
        QCOMPARE(
            p.page.call("popupCopyTo", {{"fileIdList", QJsonArray{"b", "a"}}, {"groupId", "g1"}, {"fileName", "x"}}),
            QJsonObject());
        QCOMPARE(p.page.call("popupMoveTo", {{"groupId", "g1"}}), QJsonObject());
        const auto copy = p.sent<CloudItemsCopyToArg>("cloudItemsCopyTo");
        const auto move = p.sent<CloudItemsMoveToArg>("cloudItemsMoveTo");
        QVERIFY(copy && move);
        // The ids must keep the page's order, b before a; a sorted list would fail here.
        QCOMPARE(copy->fileIds, std::vector<std::string>({"b", "a"}));
        QCOMPARE(copy->fileName + '/' + copy->groupId, "x/g1");
        QVERIFY(move->fileIds.empty());
        // The extra parameter is compared as text, so the spacing and key order of this JSON
        // matter.
        const std::string source = R"({"collectInfo":{"source":"narvbox_grouptab"}})";
        QCOMPARE(copy->extraParam, (std::map<std::string, std::string>{{"handleSource", source}}));
        QCOMPARE(move->extraParam, copy->extraParam);
        QCOMPARE(p.page.call("popupMoveTo"), answers::inputJsonInvalidResult());
    }

    void onlyListedSuffixesAreCheckedWithTheService()
    {
        SharePage p;
        // The feature is listed here in mixed case and asked for in lower case below, so the
        // lookup has to ignore case.
        p.service.on("getDrelFeatureSupports", [](const cloud::Call& call) {
            DrelIpcResult result;
            result.resultList = {"Check_File_Copy_Authority"};
            call.reply(result);
        });
        p.signInAs("20");
        QVERIFY(p.core.cloudSvr()->isFeatureSupported("check_file_copy_authority"));
        p.service.on("checkCloudFileCopyAuthority", [](const cloud::Call& call) {
            call.reply({{"id", call.entries().value("id")}, {"canCopy", "true"}});
        });

        // Case does not matter, as setup.EXE is asked about. README, exe and "a." have no text
        // after a dot and pass without a question, but an empty name is asked about.
        const struct
        {
            QString fileName;
            bool asked;
        } cases[] = {{"setup.EXE", true}, {"", true},     {"a.tar.gz", true}, {"report.docx", false},
                     {"README", false},   {"exe", false}, {"a.", false}};
        for (const auto& each : cases) {
            // Calls pile up over the loop, so each row compares with the count before it: the
            // difference is 1 when asked is true and 0 otherwise. The answer cannot tell the rows
            // apart, since the service allows everything here.
            const int before = p.service.calls("checkCloudFileCopyAuthority").size();
            QCOMPARE(
                p.page.call("checkFileCanCopy", {{"fileId", "f1"}, {"fileName", each.fileName}, {"groupId", "g1"}}),
                verdict(true, "f1"));
            QVERIFY2(p.service.calls("checkCloudFileCopyAuthority").size() - before == int(each.asked),
                     qPrintable(each.fileName));
        }
        QCOMPARE(p.sentEntries("checkCloudFileCopyAuthority").first(),
                 cloud::TextMap({{"id", "f1"}, {"groupId", "g1"}}));
        QCOMPARE(p.page.call("checkFileCanCopy"), answers::inputJsonInvalidResult());
    }

    void theServiceMustSayTrueForACopy()
    {
        SharePage p;
        p.service.on("getDrelFeatureSupports", [](const cloud::Call& call) {
            DrelIpcResult result;
            result.resultList = {"check_file_copy_authority"};
            call.reply(result);
        });
        p.signInAs("20");
        // Must be assigned before the first check: the handler calls whatever it holds, and
        // calling an empty std::function throws.
        std::function<void(const cloud::Call&)> answer;
        p.service.on("checkCloudFileCopyAuthority", [&](const cloud::Call& call) { answer(call); });
        const QJsonObject check{{"fileId", "f1"}, {"fileName", "setup.exe"}};

        answer = [](const cloud::Call& call) { call.reply({{"id", "f1"}, {"canCopy", "false"}}); };
        QCOMPARE(p.page.call("checkFileCanCopy", check), verdict(false, "f1"));
        answer = [](const cloud::Call& call) { call.reply({{"id", "f1"}, {"canCopy", "maybe"}}); };
        QCOMPARE(p.page.call("checkFileCanCopy", check), verdict(false, "f1"));
        // A check that could not be made lets nothing through.
        answer = [](const cloud::Call& call) { call.fail("The service went away."); };
        // A failed call leaves the file id empty, where a refusal by the service names f1. The
        // outer result is true in both cases.
        QCOMPARE(p.page.call("checkFileCanCopy", check), verdict(false, ""));

        // Only the refusal is counted.
        const QList<QVariantMap> refusals = p.usage.events("security_installpackage_copyfail");
        // Three checks ended with canCopy false, but one event is expected, so a false canCopy
        // does not by itself make an event.
        QCOMPARE(refusals.size(), 1);
        QCOMPARE(refusals.first().value("location"), "websharefolder");
        QCOMPARE(refusals.first().value("source"), "copyto");
    }

    void withTheSwitchOrTheFeatureOffEveryCopyIsAllowed()
    {
        SharePage p;
        // No feature list is answered and nobody signs in here, so the feature counts as off.
        // setup.exe, which the service was asked about in the tests above, now passes without a
        // call.
        QVERIFY(!p.core.cloudSvr()->isFeatureSupported("check_file_copy_authority"));
        QCOMPARE(p.page.call("checkFileCanCopy", {{"fileId", "f1"}, {"fileName", "setup.exe"}}), verdict(true, "f1"));
        QVERIFY(p.service.calls("checkCloudFileCopyAuthority").isEmpty());
    }

    void theClipboardTakesFilesAndTellsWhetherItHasSome()
    {
        SharePage p;
        // The clipboard belongs to the whole process, so plain text first replaces whatever an
        // earlier test put there.
        QGuiApplication::clipboard()->setText("only text");
        QCOMPARE(p.page.call("clipboardCheck"), QJsonObject({{"isMenuCanPaste", false}}));

        QCOMPARE(p.page.call("clipboardCopy", {{"isMove", true}, {"pathList", QJsonArray{"/cache/季度 报告.txt"}}}),
                 QJsonObject({{"result", true}}));
        // The clipboard owns this data and may drop it when its contents change, so it is read
        // before the next clipboardCopy.
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QCOMPARE(data->urls(), QList<QUrl>({QUrl::fromLocalFile("/cache/季度 报告.txt")}));
        QCOMPARE(data->data(narvbox::NarvBoxHelper::dropEffectMimeType), QByteArray::fromHex("01000002"));
        QCOMPARE(p.page.call("clipboardCheck"), QJsonObject({{"isMenuCanPaste", true}}));

        QCOMPARE(p.page.call("clipboardCopy", {{"isMove", false}}), QJsonObject({{"result", false}}));
        QCOMPARE(p.page.call("clipboardPaste"), answers::inputJsonInvalidResult());
        QCOMPARE(p.page.call("clipboardPaste", {{"anything", 1}}), QJsonObject());
    }
};

NARVBOX_TEST(ShareFolderCopyMoveTest)
#include "share_folder_copy_move_test.moc"
