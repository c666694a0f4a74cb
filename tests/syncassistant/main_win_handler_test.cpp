/*
 * Drives the compact window's page object without a browser and checks both directions: a page's
 * request turns into a service call and the reply into the page's answer, while pushed notices
 * turn into page events. A test scripts the service first, then builds the page and asks. Where a
 * test has both, the client is declared before the page, so the page is torn down while the
 * service still stands. Some outcomes reach the person as messages, toasts or dialogs while the
 * page only gets "ok", so those are looked for apart from the answer.
 */
#include "core/core_base.h"
#include "platform/cloud/account_sdk.h"
#include "platform/cloud/events.h"
#include "platform/ui/lite_style.h"
#include "platform/web/container.h"
#include "platform/web/error_view.h"
#include "routers/file_transfer_router.h"
#include "support/base/files.h"
#include "support/client/client.h"
#include "support/desktop/fake_desktop.h"
#include "support/keyboard/keyboard.h"
#include "support/web/direct_page.h"
#include "syncassistant/cancel_sync_dialog.h"
#include "syncassistant/main_win_handler.h"
#include "syncassistant/remote_values.h"
#include "syncassistant/sync_assistant_js_api.h"
#include "uikit/widgets/flat_button.h"
#include "web/calls/answers.h"

#include <QApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>

using narvbox::KSyncAssistantJsApi;

namespace {

/// The compact window's object on a page without a browser, with a window of its own as owner.
struct Page
{
    // The object is registered under the name "clientAPI" as soon as the members stand, so each
    // test can send requests straight away.
    Page() { container.setJavaScriptObject("clientAPI", api); }

    // Sends the request with a callback and returns what the callback was given. call() below
    // sends none and returns what the slot itself returned, so a slot that needs a callback
    // refuses it with an invalid-parameter answer.
    QJsonObject request(const QString& slot, const QJsonObject& params = {})
    {
        return page.request("syncAssist.mainwin." + slot, params);
    }
    QJsonObject call(const QString& slot, const QJsonObject& params = {})
    {
        return page.call("syncAssist.mainwin." + slot, params);
    }

    // The order of these members matters: each one is built from those above it. The owner is held
    // apart so that a test can delete it while the container lives on. At the end it goes before
    // the window, its parent, which then has nothing left to delete twice.
    QWidget window;
    std::unique_ptr<QWidget> owner = std::make_unique<QWidget>(&window);
    KxWebViewContainer container{&window, 0, "test"};
    KSyncAssistantJsApi* api = new KSyncAssistantJsApi(&container, owner.get());
    test::DirectPage page{&container};
};

struct Signed : test::Client
{
    Signed() { signIn(); }

    // Notices and actions travel on two different signals. The syncAssistantNotify types are
    // pushed here, the storage and membership updates through action() below; a map pushed on the
    // wrong one would test another path.
    void notice(const QMap<QString, QString>& notice)
    {
        push(&KDrelEventObject::signal_notifyActionsMapForReadMessage, notice);
    }
    void action(const QMap<QString, QString>& actions)
    {
        push(&KDrelEventObject::signal_notifyActionsMapDefault, actions);
    }
};

// Builds a reply with both a list and a map, for the id lists, which a plain map of texts cannot
// carry.
DrelIpcResult listResult(std::vector<std::string> ids, const std::map<std::string, std::string>& entries)
{
    DrelIpcResult result;
    result.resultList = std::move(ids);
    result.resultMap = entries;
    return result;
}

// Gives the text that syncAssistantGetTaskInfo returns under "data": a JSON object whose itemList
// holds this one task.
QString taskData(const QJsonObject& item)
{
    return QJsonDocument(QJsonObject{{"itemList", QJsonArray{item}}}).toJson(QJsonDocument::Compact);
}

// Null while no such dialog is in sight, so tests poll it both for the opening and for the
// closing. Asking for visibility keeps a closed dialog that still waits to be deleted from being
// taken for the next one.
narvbox::KCancleSyncFolderDlg* cancelDialog()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<narvbox::KCancleSyncFolderDlg*>(widget); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

// Lets events be compared as objects, so that the order of keys and the spacing in the text do not
// matter. Text that is no JSON object gives an empty object.
QJsonObject parsed(const QString& text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

/// The window that a page's openDlgWithUrl opened, once it is in sight.
QWidget* webDialog()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == "KSyncassistantWebDlg" && widget->isVisible())
            return widget;
    return nullptr;
}

} // namespace

class MainWinHandlerTest : public QObject
{
    Q_OBJECT

private slots:
    // Each row names one entry of the service call to look at, so several rows may use the same
    // slot. The expected value is text even where the page gave a number, as with 149 for
    // endOffset.
    void listRequestsCarryThePagesValues_data()
    {
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QJsonObject>("params");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("sent");

        // A page that names no parent asks for the top level, and the parent then goes out as "0"
        // instead of being left out.
        QTest::newRow("top level") << "getSyncListTaskIdList"
                                   << "syncAssistantGetTaskIdList" << QJsonObject() << "parentTaskId"
                                   << "0";
        QTest::newRow("paging") << "getSyncListTaskIdList"
                                << "syncAssistantGetTaskIdList" << QJsonObject{{"beginOffset", 100}, {"endOffset", 149}}
                                << "endOffset"
                                << "149";
        QTest::newRow("search") << "searchRecord"
                                << "syncAssistantGetTaskIdList" << QJsonObject{{"searchKey", "report"}} << "searchKey"
                                << "report";
        // The page's array becomes one text with '|' between the ids, the form in which the
        // service takes several tasks at once.
        QTest::newRow("records") << "getSyncListRecord"
                                 << "syncAssistantGetTaskInfo" << QJsonObject{{"taskIds", QJsonArray{"4", "5"}}}
                                 << "taskIdList"
                                 << "4|5";
        // The two action rows cover values that the page did not give: action 3 goes out with
        // filter "1", and action 1 without a parent goes out with parent "0".
        QTest::newRow("action filter") << "doFileAction"
                                       << "syncAssistantDoAction" << QJsonObject{{"action", 3}} << "filter"
                                       << "1";
        QTest::newRow("action parent") << "doFileAction"
                                       << "syncAssistantDoAction" << QJsonObject{{"action", 1}} << "syncParentTaskId"
                                       << "0";
        QTest::newRow("reveal") << "explorerTo"
                                << "syncAssistantExplorerTo" << QJsonObject() << "taskId"
                                << "0";
        QTest::newRow("open") << "openFile"
                              << "syncAssistantOpenFile" << QJsonObject{{"taskId", "9"}} << "taskId"
                              << "9";
        // The user's id comes from the login and not from the page, whose parameters are empty
        // here. The key is "userID" for this method but "userId" for the summary, and the lookup
        // tells the two apart.
        QTest::newRow("folders") << "getSyncFolderListState"
                                 << "getSyncFolderList" << QJsonObject() << "userID"
                                 << test::ScriptedService::signedInUser().userId;
        QTest::newRow("summary") << "getSyncListSummary"
                                 << "syncAssistantGetTotalStatus" << QJsonObject() << "userId"
                                 << test::ScriptedService::signedInUser().userId;
    }

    void listRequestsCarryThePagesValues()
    {
        QFETCH(QString, slot);
        QFETCH(QString, method);
        QFETCH(QJsonObject, params);
        QFETCH(QString, key);
        QFETCH(QString, sent);
        Signed client;
        client.service.replyTo(method);
        Page f;
        QCOMPARE(f.request(slot, params)["callstatus"], "ok");
        const auto calls = client.service.calls(method);
        // Exactly one call: the request must neither be dropped nor be sent twice.
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls.first().entries().value(key), sent);
    }

    void repliesBecomeThePagesAnswers()
    {
        Signed client;
        // The failed task starts the silent repair. The real tool would outlive this test and, once the scripted
        // service has gone, have its proxy start the real one in this profile, in the way of the tests after it.
        test::FakeLauncher launcher;
        // The empty id in the middle must not reach the page: "7", "", "8" becomes ["7", "8"]. The
        // reply has no totalCount either, and the page then gets the key with an empty text.
        client.service.on("syncAssistantGetTaskIdList", [](const cloud::Call& call) {
            call.reply(listResult({"7", "", "8"}, {}));
        });
        client.service.replyTo("syncAssistantGetTotalStatus", {{"syncStatus", "1"}, {"errorCount", "2"}, {"x", "y"}});
        client.service.replyTo("syncAssistantGetTaskInfo",
                               {{"data", R"({"itemList":[{"syncTaskId":"7","status":5,"errorCode":2}]})"}});
        Page f;
        QCOMPARE(f.request("getSyncListTaskIdList"),
                 QJsonObject({{"callstatus", "ok"}, {"taskIds", QJsonArray{"7", "8"}}, {"totalCount", ""}}));
        // The summary passes on what the service knows, as text, and nothing else.
        QCOMPARE(f.request("getSyncListSummary"),
                 QJsonObject({{"callstatus", "ok"}, {"syncStatus", "1"}, {"errorCount", "2"}}));
        const QJsonObject records = f.request("getSyncListRecord", {{"taskIds", QJsonArray{"7"}}});
        // Inside a task's record the error code stays a number, unlike the summary's counts, which
        // are passed on as text.
        QCOMPARE(records["taskInfo"].toArray().first().toObject()["errorCode"], 2);
        // Status 5 in the record just answered is what starts the tool; the page asked for no
        // repair.
        QVERIFY(launcher.next().contains("/autoRepair=true"));

        // Data that cannot be parsed is no failure of the call, so the page gets the plain ok
        // answer, without taskInfo. The next reply does fail, and there the page gets an error
        // made from the code 4.
        client.service.replyTo("syncAssistantGetTaskInfo", {{"data", "not json"}});
        QCOMPARE(f.request("getSyncListRecord", {{"taskIds", QJsonArray{"7"}}}), answers::okResult());
        client.service.on("syncAssistantGetTaskIdList", [](const cloud::Call& call) { call.fail("busy", 4); });
        QCOMPARE(f.request("searchRecord", {{"searchKey", "a"}}), answers::ipcErrorResult(4));
    }

    void aCallIsAnsweredAtOnceWhenNothingCanBeSent()
    {
        // No core, and so no service: the page hears of it rather than waiting for ever.
        Page f;
        QCOMPARE(f.request("getSyncListTaskIdList")["callstatus"], "error");
        QCOMPARE(f.request("doFileAction", {{"action", 1}})["callstatus"], "error");
        QCOMPARE(f.request("explorerTo")["callstatus"], "error");
    }

    void callsOfAPageWithoutWindowOrCallbackAreRefused()
    {
        Signed client;
        Page f;
        // The client is signed in and the window is there, so the lack of a callback is the only
        // reason left for this refusal.
        QCOMPARE(f.call("getSyncListSummary"), answers::invalidParamResult());
        // Deletes the window that the object was given while its container and page live on. From
        // here on the requests are refused for the missing window, even those that bring a
        // callback.
        f.owner.reset();
        QCOMPARE(f.request("getSyncListSummary"), answers::invalidWebviewResult());
        QCOMPARE(f.request("getSyncListTaskIdList"), answers::invalidWebviewResult());
        QCOMPARE(f.call("openToolBox"), answers::invalidWebviewResult());
        // The summary was asked for twice and refused twice, and neither refusal may come after a
        // call had already gone out.
        QCOMPARE(client.sent("syncAssistantGetTotalStatus"), 0);
    }

    // Action 1 is recorded as a click on "pause" and action 2 as one on "resume", with or without
    // task ids. Action 4 is carried out and answered in the same way but records no click.
    void pausingAndResumingAreCounted()
    {
        Signed client;
        client.service.replyTo("syncAssistantDoAction");
        Page f;
        QCOMPARE(f.request("doFileAction", {{"action", 1}, {"taskIds", QJsonArray{"3"}}}), answers::okResult());
        QCOMPARE(client.usage.last("cloud_syncbox_click").value("button_name"), "pause");
        QCOMPARE(f.request("doFileAction", {{"action", 2}}), answers::okResult());
        QCOMPARE(client.usage.last("cloud_syncbox_click").value("button_name"), "resume");
        // Without this the two earlier clicks would still be in the record and the check for none
        // would fail.
        client.usage.clear();
        QCOMPARE(f.request("doFileAction", {{"action", 4}}), answers::okResult());
        QVERIFY(client.usage.events("cloud_syncbox_click").isEmpty());
    }

    void revealingAFileTellsWhyItCouldNot_data()
    {
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QString>("message");

        // An empty message stands for no message at all; the test turns it into an empty list.
        QTest::newRow("shown") << "OK" << QString();
        QTest::newRow("gone") << "fileNotExists"
                              << "The file(folder) modified or has been deleted.";
        QTest::newRow("disk closed") << "networkDiskClosed"
                                     << "Please open the NARV network disk in the settings page - storage location";
        QTest::newRow("locked") << "secretGroupLocked"
                                << "Private folder already locked";
        // An outcome that has no text of its own falls back to the general one.
        QTest::newRow("other") << "strange"
                               << "Operation failed";
    }

    void revealingAFileTellsWhyItCouldNot()
    {
        QFETCH(QString, outcome);
        QFETCH(QString, message);
        Signed client;
        client.service.replyTo("syncAssistantExplorerTo", {{"result", outcome}});
        Page f;
        // The page hears "ok" for each of these outcomes, since the request itself was answered.
        // The reason is shown to the person through the core's messages and is not part of the
        // answer.
        QCOMPARE(f.request("explorerTo", {{"taskId", "5"}}), answers::okResult());
        // An empty list and a list with one empty text are different values, so the case without a
        // message needs a list of its own.
        QCOMPARE(client.core.messages, message.isEmpty() ? QStringList() : QStringList{message});
    }

    void pushedNoticesBecomePageEvents()
    {
        Signed client;
        Page f;
        (void)f.call("getMsgEntryStatus"); // the page is there and listens
        // The payload travels as base64 within the notice, and the event carries the decoded
        // object.
        const QString payload = R"({"syncTaskId":"4","status":2})";
        client.notice({{"type", "syncAssistantNotifyRefresh"}, {"data", payload.toUtf8().toBase64()}});
        QCOMPARE(f.page.takeEvent("event.syncAssist.syncListStatusChange"), parsed(payload));
        // The type is compared with its case, so this lower-case twin must be ignored. It is
        // pushed ahead of the summary notice, so by the time the summary event has been taken, a
        // wrongly accepted twin would have left an event for the check after it.
        client.notice({{"type", "syncassistantnotifyrefresh"}, {"data", payload.toUtf8().toBase64()}});
        client.notice({{"type", "syncAssistantNotifyTotalStatusChanged"}, {"totalCount", "12"}, {"other", "x"}});
        QCOMPARE(f.page.takeEvent("event.syncAssist.syncListSummaryChange"),
                 QJsonObject({{"callstatus", "ok"}, {"totalCount", "12"}}));
        QVERIFY(f.page.eventTexts("event.syncAssist.syncListStatusChange").isEmpty());

        // The text "True" with a capital letter gives show as false.
        client.notice({{"type", "syncAssistantNotifyOplogFuncState"}, {"isSupportOplogFunc", "True"}});
        QCOMPARE(f.page.takeEvent("event.syncAssist.fileOplogEntryChange"), QJsonObject({{"show", false}}));
        // The sizes arrive as text and leave as numbers: "1024" becomes 1024, and the total that
        // the notice does not name becomes 0.
        client.action({{"type", "CloudSpaceStorageInfoUpdated"}, {"usedSize", "1024"}});
        QCOMPARE(f.page.takeEvent("event.userFrame.cloudSpaceSize"),
                 QJsonObject({{"usedSize", 1024}, {"totalSize", 0}}));
        client.signOut();
        QCOMPARE(f.page.takeEvent("event.syncAssist.loginStatusChange"), QJsonObject({{"isLogin", false}}));
    }

    void theLoadedPageHearsWhatWaitedForIt()
    {
        Signed client;
        // The router is one shared instance, so a status set on it outlives a page unless somebody
        // takes it. That makes the reset checked below matter to later tests as well.
        NarvBoxFileTransferRouter* router = NarvBoxFileTransferRouter::instance();
        Page f;
        (void)f.call("getMsgEntryStatus");
        // Before the page has loaded, a change of the transfer page waits in the router.
        router->setTransferStatus(4);
        // Gives an event that should not come the time to show up; checked at once, the next line
        // would prove little.
        QTest::qWait(50);
        QVERIFY(f.page.eventTexts("event.syncAssist.changeTransferPage").isEmpty());
        f.api->notifyPageLoaded();
        QCOMPARE(f.page.takeEvent("event.syncAssist.changeTransferPage"), QJsonObject({{"show", 4}}));
        // Handing the status over also clears it, so a later load cannot deliver the same change a
        // second time.
        QCOMPARE(router->transferStatus(), NarvBoxFileTransferRouter::kNoStatus);
        (void)f.page.takeEvent("event.syncAssist.mainWinInfoCollect");
        // With the page loaded, the change goes out at once and needs no second
        // notifyPageLoaded().
        router->setTransferStatus(1);
        QCOMPARE(f.page.takeEvent("event.syncAssist.changeTransferPage"), QJsonObject({{"show", 1}}));
    }

    void aFilesHistoryIsAskedForOnlyWhenThereCanBeOne()
    {
        Signed client;
        client.service.replyTo(
            "syncAssistantGetOpHistoryInfo",
            {{"syncTaskId", "4"}, {"isOver", "false"}, {"data", R"({"data":[{"op":1}],"queryDay":7})"}});
        Page f;
        // The request has a task and a file but no count, and is refused.
        QCOMPARE(f.request("getOperHistoryInfo", {{"syncTaskId", "4"}, {"fileId", "7"}}),
                 answers::invalidParamResult());
        // A task without a fileId has no history to fetch, so the page gets an empty, finished one
        // without a call to the service. isOver is the text "true" and not a boolean, as it is in
        // the service's own replies.
        const QJsonObject none = f.request("getOperHistoryInfo", {{"syncTaskId", "4"}, {"count", 20}});
        QCOMPARE(none["isOver"], "true");
        QCOMPARE(none["data"], QJsonArray());
        QCOMPARE(client.sent("syncAssistantGetOpHistoryInfo"), 0);
        // The service's "data" is JSON text holding both the list and queryDay. The answer sets
        // them side by side, so queryDay must be read at the top level and not inside data.
        const QJsonObject page = f.request("getOperHistoryInfo", {{"syncTaskId", "4"}, {"fileId", "7"}, {"count", 20}});
        QCOMPARE(page["data"].toArray().size(), 1);
        QCOMPARE(page["queryDay"], 7);
        QCOMPARE(page["isOver"], "false");
        // The count is a number in the page's request and text in the call.
        QCOMPARE(client.service.calls("syncAssistantGetOpHistoryInfo").first().entries().value("count"), "20");
    }

    void programIconsComeForEveryTaskThatNamesOne()
    {
        Page f;
        // Five entries go in and three icons come out: the one with only a suffix and the bare
        // text "text" are skipped without failing the rest. Order is kept, so index 1 is task 2
        // and index 2 is task 3.
        const QJsonObject answer = f.request(
            "getProgramIcon",
            {{"icons", QJsonArray{QJsonObject{{"taskId", "1"}, {"suffix", "docx"}}, QJsonObject{{"suffix", "pdf"}},
                                  "text", QJsonObject{{"taskId", "2"}, {"suffix", "docx"}},
                                  QJsonObject{{"taskId", "3"}, {"suffix", "exe"}}}}});
        const QJsonArray icons = answer["icons"].toArray();
        QCOMPARE(icons.size(), 3);
        QCOMPARE(icons.at(1).toObject()["taskId"], "2");
        // The icon comes as base64 of an encoded picture. Decoding it shows that it is a real
        // image and lets its size be checked in scaled pixels.
        const QImage picture =
            QImage::fromData(QByteArray::fromBase64(icons.at(0).toObject()["iconData"].toString().toLatin1()));
        QCOMPARE(picture.size(), KLiteStyle::dpiScaledSize(16, 16));
        // Tasks 1 and 2 have the same suffix, so they must get the very same picture.
        QCOMPARE(icons.at(0).toObject()["iconData"], icons.at(1).toObject()["iconData"]);
        QVERIFY(!icons.at(2).toObject()["iconData"].toString().isEmpty());
        QCOMPARE(f.request("getProgramIcon", {{"icons", QJsonArray()}}), answers::invalidParamResult());
    }

    void filesOnThisComputerOpenWithoutTheService()
    {
        Signed client;
        QTemporaryDir home;
        const QString file = test::writeFile(home.filePath("Notes.txt"), "notes");
        Page f;
        // The folder and the name come in separate keys, and no file of that name was written. The
        // person is told that it is gone, while the page still gets "ok".
        const QJsonObject gone{
            {"action", "openFile"}, {"type", 2}, {"localPath", home.path()}, {"fileName", "Gone.txt"}};
        QCOMPARE(f.request("openFileAction", gone), answers::okResult());
        QCOMPARE(client.core.messages, QStringList{"The file(folder) modified or has been deleted."});
        // This one is refused although the file it names exists.
        QCOMPARE(f.request("openFileAction", {{"action", "rename"}, {"localPath", file}}),
                 answers::invalidParamResult());
        QCOMPARE(client.sent("transOpenFile"), 0);
        client.signOut();
        // The same request that was answered "ok" above is now turned away for want of a login, so
        // the login is checked ahead of the file.
        QCOMPARE(f.request("openFileAction", gone), answers::noLoginResult());
    }

    void aLinkOfANetworkErrorStartsTheDiagnosticToolAndItsAnswerRetriesTheTasks()
    {
        Signed client;
        client.service.replyTo("syncAssistantRetryAllNetworkErrorTask");
        // Records what would have been started, so neither the tool nor a browser really runs and
        // their arguments can be read.
        test::FakeLauncher launcher;
        Page f;
        // Only the tool starts for the link, whatever the case of its marker; the answer is ok either way.
        QCOMPARE(f.request("openInnerUrl", {{"url", "https://help.test/sync?DETAIL=Network_Error"}}),
                 answers::okResult());
        const QStringList run = launcher.next();
        QCOMPARE(run.value(0), "Run");
        for (const char* expected :
             {"/source=syncassistant_syncerror", "/enablePopup=true", "/popupCheckType=NetworkEnvironment",
              "/popupContent=Narvbox has set right what it could of the connection. Try the tasks that failed on it "
              "again?"})
            QVERIFY2(run.contains(expected), qPrintable(run.join(' ')));
        // The whole argument must match, 32 upper-case hex digits and no more. The part after '='
        // is the code that the answers below have to repeat.
        const QString code = run.filter(QRegularExpression("^/randomCode=[0-9A-F]{32}$")).value(0).section('=', 1);
        QVERIFY2(!code.isEmpty(), qPrintable(run.join(' ')));
        QCOMPARE(launcher.starts().size(), 1);

        // The tool's answer retries the failed tasks only for a code of this handler's and the person's "ok".
        const auto answer = [](const QString& randomCode, const QString& accepted) {
            // Posts the tool's answer to the registry of this process. The result is 1 for ignored
            // answers as well, so it does not tell whether one was accepted; only the count of
            // retries does.
            return kacctoutsdk::KAccountSdkProxy::instance()->getAccountService()->taskNotifyRegistry()->notify(
                "notifyDiagnostictoolsResult", {{"randomCode", randomCode}, {"userAccepted", accepted}});
        };
        // Three answers that must do nothing: the right code with "OK" in capitals, the right code
        // with a refusal, and a code that this handler never gave out.
        QCOMPARE(answer(code, "OK"), 1);
        QCOMPARE(answer(code, "cancel"), 1);
        QCOMPARE(answer("0123456789ABCDEF0123456789ABCDEF", "ok"), 1);
        // Leaves time for a wrong retry to arrive before none are counted.
        QTest::qWait(100);
        QCOMPARE(client.sent("syncAssistantRetryAllNetworkErrorTask"), 0);
        // The ignored answers did not use up the code: even after "cancel", an "ok" with the same
        // code still counts.
        QCOMPARE(answer(code, "ok"), 1);
        QTRY_COMPARE(client.sent("syncAssistantRetryAllNetworkErrorTask"), 1);

        // Any other link of a site opens in the host's browser, and one without a site nowhere, which it says.
        QCOMPARE(f.request("openInnerUrl", {{"url", "https://help.test/sync?detail=quota"}}), answers::okResult());
        QVERIFY(launcher.next().join(' ').startsWith("/velarium plugin://pageBrowser?"));
        QCOMPARE(f.request("openInnerUrl", {{"url", "help?detail=quota"}}),
                 answers::errorResult("The link opens nothing here."));
        QTest::qWait(100);
        // Two starts in all, the tool and the browser. The link without a site added none.
        QCOMPARE(launcher.starts().size(), 2);
    }

    void aPageAsksForAWindowOfAnyAddress()
    {
        Page f;
        // Without an address the slot returns an empty object.
        QVERIFY(f.call("openDlgWithUrl").isEmpty());
        (void)f.call("openDlgWithUrl", {{"url", "about:blank"}});
        QWidget* dialog = nullptr;
        // The window is not expected to be there as soon as the call returns, so it is polled for.
        // The extra parentheses mark the assignment inside the condition as meant.
        QTRY_VERIFY((dialog = webDialog()));
        // The size is 1036 by 600 before scaling, and any fraction left by the scaling is cut off.
        QCOMPARE(dialog->size(), QSize(int(KLiteStyle::dpiScaled(1036)), int(KLiteStyle::dpiScaled(600))));
        // The helper finds any visible window of this kind, so one left open here would be taken
        // for the window of the next test.
        dialog->close();
    }

    void aWindowWhosePageDoesNotLoadSaysSoAndTriesAgain()
    {
        Page f;
        const QTemporaryDir folder;
        // Only the path is made here. The file is written further down, so the first load has to
        // fail.
        const QString file = folder.filePath("guide.html");
        (void)f.call("openDlgWithUrl", {{"url", QUrl::fromLocalFile(file).toString()}});
        QWidget* dialog = nullptr;
        QTRY_VERIFY((dialog = webDialog()));
        auto* container = dialog->findChild<KxWebViewContainer*>();
        QVERIFY(container);
        QSignalSpy finished(container, &KxWebViewContainer::loadFinished);
        QVERIFY(finished.wait(10'000));
        // Leaves time for the error view to take the page's place after the load has ended.
        QTest::qWait(300);
        // In sight: the error view with its way to try again, not the page that did not come.
        auto* error = dialog->findChild<KxWebErrorView*>();
        QVERIFY(error && error->isVisible());
        QVERIFY(!container->getWebView()->isVisible());
        // The window's picture shows what the error view says and offers, where the view lies.
        const QImage window = dialog->grab().toImage();
        const QImage seen = error->grab().toImage();
        // Only the area that the view's children cover is compared, as that is where its text and
        // button lie. It must not be empty, or comparing two empty pictures would pass for
        // nothing.
        const QRect said = error->childrenRect();
        QVERIFY(!said.isEmpty());
        // The widgets' coordinates are logical and the pictures are in device pixels, so both
        // place and size are multiplied by the ratio. At a ratio of 2, a child at (10, 20) in the
        // window is cut out from (20, 40) at twice its size.
        const QRect place(error->mapTo(dialog, said.topLeft()) * window.devicePixelRatio(),
                          said.size() * seen.devicePixelRatio());
        // Equal pixels prove that nothing lies over the view, which isVisible() alone would not
        // show.
        QCOMPARE(window.copy(place), seen.copy(QRect(said.topLeft() * seen.devicePixelRatio(), place.size())));

        // The address is now a real page, so trying again can succeed without another
        // openDlgWithUrl.
        test::writeFile(file, "<html><body><h1>Guide</h1></body></html>");
        const auto buttons = error->findChildren<QPushButton*>();
        // Looks the button up by its text among all those in the error view; the end of the list
        // means that there is none.
        const auto retry = std::ranges::find(buttons, QString("Try again"), &QPushButton::text);
        QVERIFY(retry != buttons.end() && (*retry)->isVisible());
        (*retry)->click();
        QTRY_VERIFY(container->getWebView()->isVisible());
        QVERIFY(!error->isVisible());
        dialog->close();
    }

    void theAccountCornerHearsOfSpaceAndMembership()
    {
        Signed client;
        // The storage sizes come as text, together with a ResultCode of "0".
        client.service.on("getStorageInfo", [](const cloud::Call& call) {
            call.reply(cloud::TextMap{{"ResultCode", "0"}, {"usedSize", "1024"}, {"totalSize", "4096"}});
        });
        Page f;
        QCOMPARE(f.page.request("userframe.api.getVipType")["callstatus"], "ok");
        // Called without a callback, the slot refuses. Started properly, it brings the sizes
        // through an event, which is why the next check waits for an event and does not read an
        // answer.
        QCOMPARE(f.page.call("userframe.api.getCloudSpaceSize"), answers::invalidParamResult());
        (void)f.page.start("userframe.api.getCloudSpaceSize");
        // The event carries the total under two spellings, "totleSize" and "totalSize", and the
        // comparison of the whole object holds both in place.
        QCOMPARE(f.page.takeEvent("event.userFrame.cloudSpaceSize"),
                 QJsonObject({{"totleSize", 4096}, {"usedSize", 1024}, {"totalSize", 4096}}));
        // Flags and numbers are texts in the notice and typed in the event: "1" becomes true and
        // "20" becomes 20.
        client.action({{"type", "notifyUpdateVipExpireInfo"}, {"memberId", "20"}, {"isExpired", "1"}});
        const QJsonObject expiry = f.page.takeEvent("event.userFrame.vipExpiredDataChange");
        QCOMPARE(expiry["isExpired"], true);
        QCOMPARE(expiry["memberId"], 20);
        // Without a list of expiries the key is there, as null.
        QVERIFY(expiry.contains("expireList"));
        QVERIFY(expiry["expireList"].isNull());
        // A csource alone is not enough for this call, and it is refused.
        QCOMPARE(f.page.request("userframe.api.upgradeVip", {{"csource", "a"}}), answers::invalidParamResult());
    }

    void askingForTheRightToDownloadSaysWhatCameOfIt()
    {
        Signed client;
        // Builds the file information with the two rights that decide the path: with download at 1
        // the file is ready, with 0 the approval has to be asked for.
        const auto rights = [](int read, int download) {
            return QJsonDocument(QJsonObject{{"user_acl", QJsonObject{{"read", read}, {"download", download}}},
                                             {"fileinfo", QJsonObject{{"fileid", 7}}}})
                .toJson(QJsonDocument::Compact);
        };
        // Toasts are looked for as visible labels that are top-level windows. The texts are
        // collected anew on each call, so QTRY_VERIFY can wait for one to appear.
        const auto toast = [] {
            QStringList texts;
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* label = qobject_cast<QLabel*>(widget); label && label->isVisible())
                    texts << label->text();
            return texts;
        };
        client.service.replyTo("getFileInfoV5", {{"response", rights(1, 1)}});
        Page f;
        f.window.show();
        QCOMPARE(f.call("filePermApproval"), answers::invalidParamResult());
        // The "ok" comes before the file's rights are known. What came of the request is only told
        // later by a toast, so that is polled for.
        QCOMPARE(f.call("filePermApproval", {{"fileId", "7"}}), answers::okResult());
        QTRY_VERIFY(toast().contains("The file is ready for download. Please click Retry"));

        // Readable but not downloadable: the handler goes on to filePermissionApproval, and its
        // fail_reason is shown to the person word for word.
        client.service.replyTo("getFileInfoV5", {{"response", rights(1, 0)}});
        client.service.replyTo("filePermissionApproval",
                               {{"response", R"({"allow":false,"fail_reason":"Ask the owner."})"}, {"fileId", "7"}});
        QCOMPARE(f.call("filePermApproval", {{"fileId", "7"}}), answers::okResult());
        QTRY_VERIFY(toast().contains("Ask the owner."));
        QCOMPARE(client.service.calls("filePermissionApproval").first().entries().value("templateType"), "download");

        // The file's id may come as text; one that is no positive number asks nothing further.
        const auto fileInfo = [](const QJsonValue& fileId) {
            return QJsonDocument(QJsonObject{{"user_acl", QJsonObject{{"read", 1}, {"download", 0}}},
                                             {"fileinfo", QJsonObject{{"fileid", fileId}, {"link_id", 55}}}})
                .toJson(QJsonDocument::Compact);
        };
        // Text that is no number, zero and a negative number are each refused as an id. The page
        // still hears "ok", as it was answered before the file's information came.
        for (const QJsonValue& wrong : {QJsonValue("abc"), QJsonValue(0), QJsonValue(-4)}) {
            client.service.replyTo("getFileInfoV5", {{"response", fileInfo(wrong)}});
            QCOMPARE(f.call("filePermApproval", {{"fileId", "7"}}), answers::okResult());
            client.settle();
        }
        // The one call is that of the refused approval above; none of the three wrong ids added
        // another.
        QCOMPARE(client.sent("filePermissionApproval"), 1);

        // Allowed: the approval window, modal to this one, is asked for; it is an online account's, which this
        // system tells the person without asking the service.
        QSignalSpy online(narvbox::cloudSvr(), &KCloudSvrProxy::onlineAccountNeeded);
        // The id is text again, but "123" is a positive number, so this time the approval is asked
        // for. A link_id of 55 comes with it and has to go out too.
        client.service.replyTo("getFileInfoV5", {{"response", fileInfo("123")}});
        client.service.replyTo("filePermissionApproval", {{"response", R"({"allow":true})"}, {"fileId", "123"}});
        QCOMPARE(f.call("filePermApproval", {{"fileId", "123"}}), answers::okResult());
        // The call has to reach the service first; otherwise last() would still give the earlier
        // approval.
        client.settle();
        const auto check = client.service.calls("filePermissionApproval").last().entries();
        QCOMPARE(check.value("fileId") + '/' + check.value("linkId"), "123/55");
        QTRY_COMPARE(online.size(), 1);

        // Calls the slot by its name with JSON text, as the outcome of the approval window would
        // arrive, and expects the text inside to be shown. The handler is found as a child of the
        // page's object.
        QMetaObject::invokeMethod(f.api->findChild<narvbox::KSyncAssistantMainWinHandler*>(),
                                  "onDownloadApprovalResult",
                                  Q_ARG(QString, R"({"text":"Your request was sent to the owner."})"));
        QTRY_VERIFY(toast().contains("Your request was sent to the owner."));
    }

    void remoteValuesReachThePageAsTheyAre()
    {
        Page f;
        // A lookup needs a module id, and one that is not negative: the first call has none and
        // the second has -3.
        QCOMPARE(f.call("getValueFromVltcomb", {{"configKey", "a"}}), answers::invalidParamResult());
        QCOMPARE(f.call("getValueFromVltcomb", {{"moduleId", -3}, {"configKey", "a"}}), answers::invalidParamResult());
        // A value that is nowhere is null, as the page cannot tell it from a failed lookup.
        QCOMPARE(f.call("getValueFromVltcomb", {{"moduleId", 69448}, {"configKey", "no such key"}}),
                 answers::okResult({{"configValue", QJsonValue::Null}}));

        // Values hold their parts through shared pointers to const, so nested ones are wrapped
        // first and a null pointer can stand for a missing part.
        const auto make = [](KVltcombValue value) { return std::make_shared<const KVltcombValue>(std::move(value)); };
        KVltcombValue list{.kind = KVltcombValue::Kind::Array};
        // The null in the middle has to vanish and not become a JSON null: 2, null, "b" turns into
        // [2, "b"]. The same goes for the key "gone" in the object below.
        list.array = {make({.kind = KVltcombValue::Kind::Number, .number = 2}), nullptr,
                      make({.kind = KVltcombValue::Kind::Text, .text = "b"})};
        KVltcombValue object{.kind = KVltcombValue::Kind::Object};
        object.object = {{"on", make({.kind = KVltcombValue::Kind::Boolean, .boolean = true})},
                         {"list", make(list)},
                         {"gone", nullptr}};
        QCOMPARE(narvbox::remoteValueToJson(make(object)),
                 QJsonValue(QJsonObject{{"on", true}, {"list", QJsonArray{2, "b"}}}));
    }

    void aConflictOpensTheConflictDialogOfItsFile()
    {
        Signed client;
        // Has all that the conflict dialog needs. The test takes one key away later to show that
        // nothing is opened on partial data.
        const QJsonObject item{{"syncTaskId", "4"},
                               {"groupId", "3"},
                               {"fileId", "7"},
                               {"localPath", "/tmp/a.docx"},
                               {"isRoamingFile", false}};
        client.service.replyTo("syncAssistantGetTaskInfo", {{"data", taskData(item)}});
        client.service.replyTo("showResolveFileConflictDlg");
        Page f;
        QCOMPARE(f.request("showFileConflictDlg", {{"syncTaskId", "4"}}), answers::okResult());
        // The page's syncTaskId goes out as a taskIdList with this single id, to fetch the record
        // that names the file.
        QCOMPARE(client.service.calls("syncAssistantGetTaskInfo").first().entries().value("taskIdList"), "4");
        // This call brings a typed argument and not a map of texts, so its fields are compared
        // directly, isRoamingFile as a real boolean.
        const auto shown = client.service.calls("showResolveFileConflictDlg")
                               .first()
                               .argument<narv::drel::ShowResolveFileConflictDlgArg>();
        QCOMPARE(shown->fileId, "7");
        QCOMPARE(shown->localFilePath, "/tmp/a.docx");
        QCOMPARE(shown->bIsRoamingFileCache, false);

        // A task that does not say all of its file opens nothing, though the service answered.
        QJsonObject partial = item;
        partial.remove("isRoamingFile");
        client.service.replyTo("syncAssistantGetTaskInfo", {{"data", taskData(partial)}});
        // The service did not fail, so the error that the page gets carries the code 0.
        QCOMPARE(f.request("showFileConflictDlg", {{"syncTaskId", "4"}}), answers::ipcErrorResult(0));
        // The dialog's own failure, unlike the missing key, does reach the page in words: code 2
        // becomes the sentence checked below.
        client.service.on("showResolveFileConflictDlg", [](const cloud::Call& call) { call.fail("gone", 2); });
        client.service.replyTo("syncAssistantGetTaskInfo", {{"data", taskData(item)}});
        QCOMPARE(f.request("showFileConflictDlg", {{"syncTaskId", "4"}})["errormsg"], "The document does not exist");
        // Two calls: the first one, which succeeded, and the one that failed. The partial task
        // made none.
        QCOMPARE(client.service.calls("showResolveFileConflictDlg").size(), 2);
    }

    void aSyncIsTurnedOffOnlyWhenThePersonSaysSo()
    {
        Signed client;
        QTemporaryDir home;
        // The name does two jobs: "<b>" would turn into markup if it were not escaped, and the
        // length forces it to be shortened.
        const QString folder = home.filePath("<b>Quarterly reports of the whole northern region and of every branch");
        QVERIFY(QDir().mkpath(folder));
        client.service.replyTo("syncAssistantGetTaskInfo",
                               {{"data", taskData({{"syncTaskId", "9"}, {"localPath", folder}, {"type", 5}})}});
        client.service.replyTo("cancelSyncFolder");
        Page f;
        f.window.show();
        // The request is answered once the dialog is asked for, before the person has decided. The
        // decision comes later as an event.
        QCOMPARE(f.request("cancelSyncFolderDlg", {{"syncTaskId", "9"}}), answers::okResult());
        QTRY_VERIFY(cancelDialog());
        // The lambda runs on the spot and gathers the texts of all labels in the dialog, for the
        // searches that follow.
        const QStringList texts = [] {
            QStringList all;
            for (const QLabel* label : cancelDialog()->findChildren<QLabel*>())
                all << label->text();
            return all;
        }();
        QVERIFY2(texts.contains("Stop syncing to remove this record"), qPrintable(texts.join('|')));
        // Its head names the product, and it sends the person to what this product has.
        QVERIFY2(texts.contains("Narvbox"), qPrintable(texts.join('|')));
        // The search minds the case, so "Narvbox" in the head does not count as "NARV".
        QVERIFY(texts.filter("NARV").isEmpty());
        QVERIFY(!texts.filter("with “Add a folder” in Sync folders").isEmpty());
        // The folder's name is shortened and shown as the text it is.
        const QString content = texts.filter("no longer kept in sync").value(0);
        // The escaped "<b>" and the first letters of the name are kept, and U+2026 stands where
        // the rest was cut.
        QVERIFY2(content.contains("&lt;b&gt;Quarte"), qPrintable(content));
        QVERIFY(content.contains(QChar(0x2026)));
        QVERIFY(!content.contains("<b>"));
        // Its texts are whole, and stand apart from its buttons.
        for (const QLabel* label : cancelDialog()->findChildren<QLabel*>()) {
            // A label that does not wrap has no height that depends on its width, so the check
            // below would not apply to it.
            if (!label->wordWrap())
                continue;
            QVERIFY2(label->height() >= label->heightForWidth(label->width()), qPrintable(label->text()));
            for (const NarvBoxFlatButton* button : cancelDialog()->findChildren<NarvBoxFlatButton*>()) {
                // Geometry is relative to the parent, so only a label and a button with the same
                // parent can be compared. The gap between them must be more than px(8).
                if (button->parentWidget() == label->parentWidget())
                    QVERIFY2(label->geometry().bottom() + px(8) < button->geometry().top(), qPrintable(label->text()));
            }
        }

        // Stands for the person's consent; until then no sync has been turned off.
        cancelDialog()->onOkBtnClicked();
        QCOMPARE(f.page.takeEvent("event.syncAssist.cancelSyncFolder"),
                 QJsonObject({{"status", true}, {"syncTaskId", "9"}}));
        client.settle();
        // The service gets the full path, not the shortened name that the dialog showed.
        QCOMPARE(client.service.calls("cancelSyncFolder").first().entries().value("folderPath"), folder);

        // Another kind of task turns nothing off, and says so.
        client.service.replyTo("syncAssistantGetTaskInfo",
                               {{"data", taskData({{"syncTaskId", "10"}, {"localPath", folder}, {"type", 7}})}});
        // Type 7 opens the same dialog as type 5 did, and only the consent shows the difference:
        // the event has the status false.
        QCOMPARE(f.request("cancelSyncFolderDlg", {{"syncTaskId", "10"}}), answers::okResult());
        QTRY_VERIFY(cancelDialog());
        cancelDialog()->onOkBtnClicked();
        QCOMPARE(f.page.takeEvent("event.syncAssist.cancelSyncFolder"),
                 QJsonObject({{"status", false}, {"syncTaskId", "10"}}));
        client.settle();
        // Still the one call from the first task, counted after settling so that a late second one
        // would be seen.
        QCOMPARE(client.sent("cancelSyncFolder"), 1);
        QCOMPARE(client.sent("turnOffDesktopSync"), 0);

        // The keyboard alone reaches and answers it.
        QCOMPARE(f.request("cancelSyncFolderDlg", {{"syncTaskId", "10"}}), answers::okResult());
        QTRY_VERIFY(cancelDialog());
        // Key presses go to the focused widget of the active window, so the dialog has to be
        // active before the keyboard check.
        QApplication::setActiveWindow(cancelDialog());
        const QStringList faults = test::keyboardFaults(cancelDialog());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        // No button is clicked in this round, so the dialog has to be closed by the keyboard check
        // itself.
        QTRY_VERIFY(!cancelDialog());
    }

    void aMessageToTheOtherPagesReachesEveryPageOnce()
    {
        Signed client;
        client.service.replyTo("sendCrossPageMsg");
        // Two pages live on the same client, so the one notice below has two listeners.
        Page sender;
        Page other;
        QCOMPARE(sender.call("sendCrossPageMsg", {{"data", R"({"to":"settings"})"}}), answers::okResult());
        client.settle();
        // The service tells every page of every client, as it does here: the sender's own included.
        const auto sent = client.service.calls("sendCrossPageMsg").first().entries();
        // The scripted service only answers the call, so the test sends the notice to everybody
        // itself. It repeats the sender entry from the call, as a page's message would come back.
        client.notice({{"type", "syncAssistantNotifyCrossPageMsg"},
                       {"data", QByteArray(R"({"to":"settings"})").toBase64()},
                       {"sender", sent.value("sender")}});
        client.settle();
        // A list with exactly one text: the sender's page gets the message through the notice and
        // must not get it a second time from its own call.
        QCOMPARE(sender.page.eventTexts("crossPageMsg"), QStringList{R"({"to":"settings"})"});
        QCOMPARE(other.page.eventTexts("crossPageMsg"), QStringList{R"({"to":"settings"})"});
        QVERIFY(!sent.value("sender").isEmpty());
    }

    void theCompanyIsToldOnlyOfACompanyAccount()
    {
        Signed client;
        Page f;
        // The first login is no company account, so the request is refused even though it brings a
        // callback.
        QCOMPARE(f.request("getCompanyInfo"), answers::invalidParamResult());

        KDrelIpcLoginCache login = test::ScriptedService::signedInUser();
        login.companyAccount = true;
        login.companyId = "77";
        login.companyName = "Acme";
        login.companyContact = {{"email", "office@acme.test"}, {"adminId", "5"}};
        // Signing in again replaces the login that the client began with, and the same page
        // answers from the new one.
        client.signIn(login);
        const QJsonObject data = f.request("getCompanyInfo")["data"].toObject();
        // All twelve keys are there even when the login knows few of them; one it does not know,
        // such as fax, is an empty text.
        QCOMPARE(data.keys().size(), 12);
        QCOMPARE(data["companyid"], "77");
        QCOMPARE(data["name"], "Acme");
        QCOMPARE(data["email"], "office@acme.test");
        // The login's "adminId" is "adminid" on the page, where these keys are in small letters.
        QCOMPARE(data["adminid"], "5");
        QCOMPARE(data["fax"], "");
        QCOMPARE(f.call("getCompanyInfo"), answers::invalidParamResult());
        QCOMPARE(f.call("getNARVDriveDisplayName")["short"], "NARV Drive");
    }

    void membershipExpiryIsAskedForOnceUntilTheLoginChanges()
    {
        Signed client;
        client.service.replyTo("getVipExpireInfoEx", {{"memberId", "20"},
                                                      {"isExpiring", "1"},
                                                      {"expireDays", "3"},
                                                      {"expireList", R"({"expireList":[{"days":3}]})"}});
        Page f;
        (void)f.call("getMsgEntryStatus");
        // Showing the host is what triggers the question; the page itself does not ask.
        f.api->notifyHostShown();
        const QJsonObject expiry = f.page.takeEvent("event.syncAssist.vipExpiredDataChange");
        // In this event callstatus is the boolean true, not the text "ok" of the answers.
        QCOMPARE(expiry["callstatus"], true);
        QCOMPARE(expiry["isExpiring"], true);
        // The reply does not mention isExpired, which then counts as false.
        QCOMPARE(expiry["isExpired"], false);
        // The reply's expireList is JSON text with an object around a list of the same name; the
        // page gets the inner list.
        QCOMPARE(expiry["expireList"].toArray().size(), 1);
        // The answer is already known for this login, so showing the host again must ask nothing.
        // Settling gives a wrong second call the time to be counted.
        f.api->notifyHostShown();
        client.settle();
        QCOMPARE(client.sent("getVipExpireInfoEx"), 1);
        // A new login makes the known answer stale, even though the same user signs in again, so
        // the next showing asks once more.
        client.signOut();
        client.signIn();
        f.api->notifyHostShown();
        client.settle();
        QCOMPARE(client.sent("getVipExpireInfoEx"), 2);
    }
};

NARVBOX_TEST(MainWinHandlerTest)
#include "main_win_handler_test.moc"
