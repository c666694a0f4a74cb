/*
 * Tests the object that the history page calls, against a scripted service that lets each test
 * answer, hold or fail a call when it likes. A test calls the object as the page would, looks at
 * what reached the service, and then pushes a file state or fails the call. Two kinds of answer
 * are kept apart throughout: the direct one, which for a recovery only says that it was accepted,
 * and the later event that tells how the recovery ended.
 */
#include "features/history/history_js_obj.h"
#include "platform/cloud/events.h"
#include "platform/web/container.h"
#include "support/base/runner.h"
#include "support/core/test_core.h"
#include "support/scripted/scripted_service.h"
#include "support/web/direct_page.h"

#include <QJsonDocument>
#include <QTest>

namespace {

const QJsonObject kVersion{{"fileId", "7"}, {"groupId", "1"}, {"fileName", "plan.txt"}, {"historyId", "2"}};

// Takes its first object by value, so the shared constant stays unchanged. Where both have a key,
// the second object wins: adding an empty "historyId" to the version blanks that one entry and
// keeps the other three.
QJsonObject with(QJsonObject object, const QJsonObject& more)
{
    for (auto entry = more.begin(); entry != more.end(); ++entry)
        object.insert(entry.key(), entry.value());
    return object;
}

// The order of the members matters. The service exists before the core starts, the window before
// the container, and the container before the object and the page that take its address.
// Destruction runs the other way round.
struct Fixture
{
    Fixture() { container.setJavaScriptObject("clientAPI", api); }

    /// A file state of the version, as the service pushes it.
    void push(int state)
    {
        // The ids are those of the version constant, so the state concerns the recovery that the
        // tests start. They push 301 to end it with result 0.
        const QJsonObject item{{"fileId", "7"}, {"historyId", "2"}, {"fileState", state}, {"transferTaskId", "41"}};
        // The service sends this part as Base64 of compact JSON within a map of texts, so it is
        // wrapped the same way here.
        const QByteArray data = QJsonDocument(QJsonObject{{"fileStateItemInfo", item}}).toJson(QJsonDocument::Compact);
        service.push(&KDrelEventObject::signal_notifyActionsMapForReadMessage,
                     QMap<QString, QString>{{"type", "notifyFileStateChanged"}, {"data", data.toBase64()}});
    }

    // Takes the event away from the page, so a test that expects two results calls this twice, and
    // one that expects no more can look for leftovers.
    QJsonObject recoveryResult() { return page.takeEvent("History.Event.RecoveryResult"); }

    test::ScriptedService service;
    test::TestCore core;
    QWidget window;
    KxWebViewContainer container{&window, 0, "history"};
    KHistoryDialogJsObj* api = new KHistoryDialogJsObj(&window, &container);
    test::DirectPage page{&container};
};

} // namespace

/// The history page's object: what it sends for an operation, and how each operation ends.
class HistoryJsObjTest : public QObject
{
    Q_OBJECT

private slots:
    void aDirtyFileStopsTheRecoveryUntilThePersonForcesIt()
    {
        Fixture f;
        QVERIFY(f.core.waitUntilConnected());
        f.service.replyTo("checkFileDirtyState", {{"dirty", "true"}, {"sameFile", "false"}});
        // With the reply held back, only the pushed states can end the recovery.
        f.service.hold("historyVersionRecover");
        QCOMPARE(f.page.call("recovery", kVersion)["callstatus"], "ok");
        // The direct answer was "ok" all the same. That the file is dirty arrives only with the
        // event, and the next line makes sure that nothing was sent to the service.
        QCOMPARE(f.recoveryResult(), QJsonObject({{"resultCode", -1}, {"resultDetails", "fileIsDirty"}}));
        QVERIFY(f.service.calls("historyVersionRecover").isEmpty());

        QCOMPARE(f.page.call("recovery", with(kVersion, {{"force", true}}))["callstatus"], "ok");
        QCOMPARE(f.service.next("historyVersionRecover").entries().value("historyId"), "2");
        // Still the one check from the first attempt: a forced recovery does not ask again.
        QCOMPARE(f.service.calls("checkFileDirtyState").size(), 1);
        f.push(300);
        f.push(301);
        QCOMPARE(f.recoveryResult(), QJsonObject({{"resultCode", 0}, {"resultDetails", ""}}));
    }

    void overlappingQuestionsAboutTheFunctionsAreEachAnswered()
    {
        Fixture f;
        QVERIFY(f.core.waitUntilConnected());
        f.service.on("getDrelFeatureSupports", [](const cloud::Call& call) {
            DrelIpcResult features;
            features.resultList = {"online_file_history_version_saveas"};
            call.reply(features);
        });
        // Nothing between the two commas still counts as a name. The list splits into three, and
        // the empty one is answered with false under an empty key.
        const QJsonObject question{{"suffix", "txt"}, {"fileName", "plan.txt"}, {"funcNames", "preview,,saveAs"}};
        const int first = f.page.start("getOnlineFileFuncEntryVisible", question);
        // Started before the first is answered, so that both are open together and neither may
        // take the other's reply.
        const int second = f.page.start("getOnlineFileFuncEntryVisible", question);
        const QJsonObject expected{{"callstatus", "ok"},
                                   {"data", QJsonObject{{"preview", true}, {"", false}, {"saveAs", true}}}};
        QCOMPARE(f.page.answer(first), expected);
        QCOMPARE(f.page.answer(second), expected);
        QCOMPARE(f.page.request("getOnlineFileFuncEntryVisible", {{"suffix", "txt"}})["errormsg"],
                 "suffix is empty or funcNames are empty");
    }

    void aMissingVersionOrServiceIsRefusedAtOnce()
    {
        // The connection is not awaited here, as neither refusal depends on a reply from the
        // service.
        Fixture f;
        QCOMPARE(f.page.call("recovery", with(kVersion, {{"historyId", ""}}))["errormsg"],
                 "invalid fileId, groupId, fileName or historyId");
        QCOMPARE(f.page.call("cancel")["callstatus"], "error");
    }

    void aReplacedOperationAndAWaitingCancelAreAnsweredToo()
    {
        Fixture f;
        QVERIFY(f.core.waitUntilConnected());
        f.service.hold("historyVersionRecover");
        f.service.hold("historyCancelTransfer");
        // Forced, so that no question about a dirty file goes out before the recovery itself.
        f.page.call("recovery", with(kVersion, {{"force", true}}));
        f.service.next("historyVersionRecover");
        // Only started, not awaited: its reply is held, and the number returned serves to look up
        // the result later.
        const int cancel = f.page.start("cancel", {}, false);
        f.service.next("historyCancelTransfer");

        // A second recovery takes the monitor: the first ends as failed, and so does the cancel that waited for it.
        f.page.call("recovery", with(kVersion, {{"force", true}}));
        QCOMPARE(f.recoveryResult()["resultCode"], -1);
        QTRY_VERIFY(f.page.result(cancel).has_value());
        QCOMPARE(f.page.result(cancel)->value("callstatus"), "error");

        // The state now belongs to the second recovery, which ends well although the first was
        // reported as failed.
        f.push(301);
        QCOMPARE(f.recoveryResult()["resultCode"], 0);
    }

    void aFailedReplyEndsItsOwnOperationOnly()
    {
        Fixture f;
        QVERIFY(f.core.waitUntilConnected());
        f.service.hold("historyVersionRecover");
        f.page.call("recovery", with(kVersion, {{"force", true}}));
        // Both held calls are kept, so that they can be failed later in a chosen order.
        const cloud::Call first = f.service.next("historyVersionRecover");
        f.page.call("recovery", with(kVersion, {{"force", true}}));
        const cloud::Call second = f.service.next("historyVersionRecover");
        // This result is for the first recovery, which ended when the second replaced it, before
        // any reply came.
        QCOMPARE(f.recoveryResult()["resultCode"], -1);

        // The first reply is stale; the second's failure ends the recovery that runs.
        first.fail("gone");
        second.fail("gone");
        QCOMPARE(f.recoveryResult()["resultCode"], -1);
        f.push(301);
        // That no event comes cannot be awaited, so a wrong one gets a short time to arrive. The
        // recovery has already failed, and the late state must not report it a second time.
        QTest::qWait(100);
        QVERIFY(f.page.eventTexts("History.Event.RecoveryResult").isEmpty());
    }
};

NARVBOX_TEST(HistoryJsObjTest)
#include "history_js_obj_test.moc"
