/*
 * Drives the page-facing object of the transfer tab against a scripted service, checking both what
 * the service is sent and what the page gets back. Most tests script the service first, then build
 * the object and its page, issue a request by method name, and compare the answer or the recorded
 * call. Others skip the service to see how an unsent call is answered, or emit signals and call
 * the object directly to see which page events follow. The last ones go past the object to the
 * whole widget and to the icon list.
 */
#include "cloudclient/drel_util.h"
#include "features/transfer/file_transfer_widget.h"
#include "features/transfer/transfer_icons.h"
#include "features/transfer/transfer_js_api.h"
#include "features/transfer/transfer_requests.h"
#include "platform/web/container.h"
#include "platform/web/page_host.h"
#include "routers/file_transfer_router.h"
#include "support/base/files.h"
#include "support/base/runner.h"
#include "support/client/usage_events.h"
#include "support/core/test_core.h"
#include "support/desktop/fake_desktop.h"
#include "support/scripted/scripted_service.h"
#include "support/web/direct_page.h"
#include "web/calls/answers.h"

#include <QJsonArray>
#include <QSignalSpy>

namespace {

/// The object with a host, on a page that has no browser.
struct Api
{
    // Every member is already built when this body runs, so the object learns of its host first
    // and is then put on the container under the name "clientAPI".
    Api()
    {
        api->setWidget(&host);
        container.setJavaScriptObject("clientAPI", api);
    }

    // Declared first because the host and the container are built on it; members are destroyed in
    // reverse order, so the window also outlives both.
    QWidget window;
    FileTransferWidget host{&window};
    KxWebViewContainer container{&window, 0, "test"};
    // A plain pointer that this struct never deletes. Tests use it to call the object directly,
    // past the page, as with setWidget(nullptr) or onPageShown().
    KFileTransferWebviewJsApi* api = new KFileTransferWebviewJsApi(&container);
    test::DirectPage page{&container};
};

/// A service and a core that talks to it, signed in.
struct Connected
{
    Connected() { QVERIFY(core.waitUntilConnected()); }

    // Declared ahead of the core, so that the service is there when the core is built and the
    // constructor starts waiting for the connection.
    test::ScriptedService service;
    test::TestCore core;
};

// A complete fileInfo. Tests that need another one copy it and then change "fileId" or remove
// "groupId", so the shared value stays as it is.
const QJsonObject conflict{{"fileId", "7"}, {"groupId", "3"}, {"fileName", "a.docx"}, {"localPath", "/tmp/a.docx"}};

} // namespace

// QTest runs the private slots one by one, and each builds its own fixtures. The router and
// KDrelUtil are single instances shared by all of them, so a value left there would reach the next
// test.
class TransferJsApiTest : public QObject
{
    Q_OBJECT

private slots:
    // Each row names a method, which is also the name of the service call, the page's parameters,
    // one key of the sent call and the text expected under it.
    void taskRequestsCarryThePagesValues_data()
    {
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QJsonObject>("params");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("sent");

        // With no "taskIDs" from the page, the call still carries the key, as "0". An array is
        // joined with a bar, so "4" and "5" become "4|5" in the next row.
        QTest::newRow("no ids") << "subscribeTransNotify" << QJsonObject{{"subscribe", "true"}} << "taskIDs"
                                << "0";
        QTest::newRow("two ids") << "subscribeTransNotify" << QJsonObject{{"taskIDs", QJsonArray{"4", "5"}}}
                                 << "taskIDs"
                                 << "4|5";
        QTest::newRow("as sent") << "subscribeTransNotify" << QJsonObject{{"subscribe", "true"}} << "subscribe"
                                 << "true";
        // A single id is sent bare, without a separator.
        QTest::newRow("one id") << "doTransFileAction" << QJsonObject{{"taskIDs", QJsonArray{"9"}}, {"action", 1}}
                                << "taskIDs"
                                << "9";
        // A page that names no parent task gets "0" sent for it, just as a missing offset becomes
        // "0" below.
        QTest::newRow("top level") << "doTransFileAction" << QJsonObject{{"action", 2}} << "parentTaskID"
                                   << "0";
        QTest::newRow("action") << "doTransFileAction" << QJsonObject{{"action", "2"}} << "action"
                                << "2";
        QTest::newRow("offset") << "getTransFileListInfo" << QJsonObject() << "offset"
                                << "0";
        // The page gives a JSON number here and a string in the "action" row; both arrive at the
        // service as text.
        QTest::newRow("list") << "getTransFileListInfo" << QJsonObject{{"filter", 3}} << "filter"
                              << "3";
        // The page does not send this value: the object adds the id of the signed-in account, the
        // same 1001 that the cache link carries further down.
        QTest::newRow("the user") << "getTransTaskOffset" << QJsonObject() << "userID"
                                  << "1001";
    }

    void taskRequestsCarryThePagesValues()
    {
        QFETCH(QString, slot);
        QFETCH(QJsonObject, params);
        QFETCH(QString, key);
        QFETCH(QString, sent);
        Connected connected;
        // The reply has to be scripted before the page asks. The page's answer is dropped, since
        // only the sent call matters here.
        connected.service.replyTo(slot, {{"data", "{}"}});
        Api f;
        (void)f.page.request(slot, params);
        const auto calls = connected.service.calls(slot);
        // QCOMPARE leaves the test when the count differs, so first() is never called on an empty
        // list.
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls.first().entries().value(key), sent);
        // Added by the object to the call of each row; no row has it among the page's parameters.
        QCOMPARE(calls.first().entries().value("callFrom"), "narvbox");
    }

    void repliesReachThePageAsTheyCame()
    {
        Connected connected;
        // The "data" text is parsed, so the page receives the object inside it and not the string.
        connected.service.replyTo("getTransFileListInfo", {{"data", R"({"total":2})"}});
        // The failure code travels on to the page: -5 from the service is -5 in the answer.
        connected.service.on("getTransTaskOffset", [](const cloud::Call& call) { call.fail("gone", -5); });
        connected.service.replyTo("doTransFileAction");
        Api f;
        QCOMPARE(f.page.request("getTransFileListInfo"), QJsonObject({{"total", 2}}));
        QCOMPARE(f.page.request("getTransTaskOffset"), answers::ipcErrorResult(-5));
        // A reply without any data becomes the plain success result.
        QCOMPARE(f.page.request("doTransFileAction"), answers::okResult());
        // The same method, issued with call() instead of request(), is turned down for its
        // parameters although a reply is scripted.
        QCOMPARE(f.page.call("doTransFileAction"), answers::invalidParamResult());
    }

    void aCallThatCannotBeSentIsStillAnswered()
    {
        Api f;
        QCOMPARE(f.page.request("getTransFileListInfo")["errormsg"], "ipc call error");
        QCOMPARE(f.page.request("subscribeTransNotify")["errormsg"], "ipc call error");
        // Not being signed in is the first thing that these find.
        QCOMPARE(f.page.request("saveAsMyCloudDoc", {{"fileId", "7"}}), answers::noLoginResult());
        // All three parameters are given, so the check for missing ones passes and the error comes
        // from the call itself. Without "position" the answer would be invalidParamResult().
        QCOMPARE(f.page.request("upgradeVip", {{"csource", "a"}, {"payconfig", "b"}, {"position", "c"}})["errormsg"],
                 "ipc call error");
    }

    void configurationCentreCallsAreAnsweredWithoutAField()
    {
        Api f;
        QCOMPARE(f.page.call("getVltPrivilege"), QJsonObject());
        // Even with both parameters present the answer is an empty object, not an error.
        QCOMPARE(f.page.call("getValueFromVltcomb", {{"moduleId", 1}, {"configKey", "k"}}), QJsonObject());
    }

    void aPageWithoutItsHostIsRefused()
    {
        Api f;
        // The container and the page stay; only the host is taken away. No service is connected
        // either, yet the answer is not "ipc call error", so the host is checked before anything
        // is sent.
        f.api->setWidget(nullptr);
        QCOMPARE(f.page.request("getTransFileListInfo"), answers::invalidWebviewResult());
        QCOMPARE(f.page.request("getIcon"), answers::invalidWebviewResult());
    }

    void savingToTheCloudSaysHowItWent()
    {
        Connected connected;
        Api f;
        // No reply to "saveToCloudDir" is scripted yet, so this request fails. The next line
        // scripts one, and the second request succeeds.
        QCOMPARE(f.page.request("saveAsMyCloudDoc", {{"fileId", "7"}})["errormsg"], "ipc call error");
        connected.service.replyTo("saveToCloudDir");
        QCOMPARE(f.page.request("saveAsMyCloudDoc", {{"fileId", "7"}, {"fileName", "a.docx"}}), answers::okResult());
        // The last call is the one of the second request, whose arguments are checked below.
        const auto saved = connected.service.calls("saveToCloudDir").last().argument<narv::drel::SaveToCloudDirArg>();
        QCOMPARE(saved->fileId, "7");
        QCOMPARE(saved->itemType, 0);
        // Saving marks its origin differently from the task requests, which send "narvbox".
        QCOMPARE(saved->extraParam.at("callFrom"), "narvbox_transmission");
    }

    void eachConflictCallGetsTheReplyToItsOwnRequest()
    {
        Connected connected;
        // Held calls stay unanswered until the test replies to them, which lets it choose the
        // order of the replies.
        connected.service.hold("showResolveFileConflictDlg");
        Api f;
        const auto handle = [&](const QJsonObject& info) {
            return f.page.start("handleTransErrorAction",
                                {{"action", "showFileVersionConflictDlg"}, {"fileInfo", info}}, false);
        };
        const int first = handle(conflict);
        QJsonObject other = conflict;
        other["fileId"] = "8";
        const int second = handle(other);
        // Calls are taken in the order in which they were sent, so this one belongs to file 7 and
        // the next to file 8.
        const cloud::Call firstSent = connected.service.next("showResolveFileConflictDlg");
        const cloud::Call secondSent = connected.service.next("showResolveFileConflictDlg");
        QCOMPARE(secondSent.argument<narv::drel::ShowResolveFileConflictDlgArg>()->fileId, "8");
        // The later request is answered first. If replies were matched by order of arrival, this
        // success would go to the first request.
        secondSent.reply();
        // The reply comes back through the event loop, so the result is polled; until it is there,
        // an empty object stands in for it.
        QTRY_COMPARE(f.page.result(second).value_or(QJsonObject()), answers::okResult());
        // Checked before the first call is failed, to show that the second reply left it pending.
        QVERIFY(!f.page.result(first));
        firstSent.fail("refused", 6);
        QTRY_COMPARE(f.page.result(first).value_or(QJsonObject())["callstatus"], "error");
    }

    // A sync folder's row in "Failed" tells the conflict of one of its files: the dialog is that file's.
    void aSyncFoldersRowOpensTheConflictOfItsFile()
    {
        Connected connected;
        connected.service.replyTo("showResolveFileConflictDlg");
        // The file that must be found: its error code, 2, is the same as that of the folder's row
        // below.
        const QJsonObject child{{"taskId", "9"},
                                {"type", 1},
                                {"errorCode", 2},
                                {"fileId", "5"},
                                {"groupId", "1"},
                                {"fileName", "notes.txt"},
                                {"localPath", "/home/ada/Projects/notes.txt"}};
        // A failure of another kind, with code 4. It is listed ahead of the child, so taking
        // simply the first task would open the dialog for file 6 and fail the test.
        const QJsonObject other{{"taskId", "10"},
                                {"type", 1},
                                {"errorCode", 4},
                                {"fileId", "6"},
                                {"groupId", "1"},
                                {"fileName", "big.bin"},
                                {"localPath", "/home/ada/Projects/big.bin"}};
        // The list travels as JSON text inside the "data" field, not as a nested object.
        connected.service.replyTo(
            "getTransFileListInfo",
            {{"data", QString::fromUtf8(QJsonDocument(QJsonObject{{"tasks", QJsonArray{other, child}}}).toJson())}});
        Api f;
        // The folder's own file id is 4, which must not reach the dialog.
        const QJsonObject folder{{"taskId", "8"},
                                 {"type", 5},
                                 {"errorCode", 2},
                                 {"fileId", "4"},
                                 {"groupId", "1"},
                                 {"fileName", "Projects"},
                                 {"localPath", "/home/ada/Projects"}};
        const int call = f.page.start("handleTransErrorAction",
                                      {{"action", "showFileVersionConflictDlg"}, {"fileInfo", folder}}, false);
        QTRY_COMPARE(f.page.result(call).value_or(QJsonObject()), answers::okResult());
        const auto asked =
            connected.service.next("showResolveFileConflictDlg").argument<narv::drel::ShowResolveFileConflictDlgArg>();
        QCOMPARE(asked->fileId, "5");
        QCOMPARE(asked->localFilePath, "/home/ada/Projects/notes.txt");
        // The file is looked up by a listing under the folder's task id, 8, and that listing is
        // narrowed by a filter.
        const auto listed = connected.service.next("getTransFileListInfo").entries();
        QCOMPARE(listed.value("taskID"), "8");
        QCOMPARE(listed.value("filter"), "3");
    }

    void errorActionsRunOnlyWhatWasOffered()
    {
        Api f;
        // The actions are keyed by error code as text, so "2" is the entry for the code that the
        // folder test uses.
        QCOMPARE(f.page.call("getTransErrorActions")["data"].toObject()["2"].toObject()["action"],
                 "showFileVersionConflictDlg");
        // The file information is complete, so the refusal is due to the action's name alone.
        QCOMPARE(f.page.call("handleTransErrorAction", {{"action", "openUrl"}, {"fileInfo", conflict}})["errormsg"],
                 "the method doesn't exist or the params doesn't match");
        // The whole object is compared: without "fileInfo" the answer holds the status and no
        // message.
        QCOMPARE(f.page.call("handleTransErrorAction", {{"action", "showFileVersionConflictDlg"}}),
                 QJsonObject({{"callstatus", "error"}}));
        QJsonObject incomplete = conflict;
        incomplete.remove("groupId");
        QCOMPARE(f.page.call("handleTransErrorAction",
                             {{"action", "showFileVersionConflictDlg"}, {"fileInfo", incomplete}})["callstatus"],
                 "error");
        // Without a service, the request is not sent and the call is refused at once.
        QCOMPARE(f.page.call("handleTransErrorAction",
                             {{"action", "showFileVersionConflictDlg"}, {"fileInfo", conflict}})["callstatus"],
                 "error");
    }

    void theCachesPlaceIsChosenBesideTheSettingsOfTheCache()
    {
        test::FakeLauncher launcher;
        Connected c;
        QStringList settingsPages;
        // Stands in for the settings window: opening it only records the parameters, and there is
        // no widget to return. It has to be registered before the action runs.
        c.core.windows().add(
            CoreWindow::CloudSettings, [&](const QVariant& params) { settingsPages << params.toString(); },
            []() -> QWidget* { return nullptr; });
        Api f;
        // One action has two effects: the settings page opens and a link goes to the launcher.
        // Both are checked below.
        QCOMPARE(f.page.request("openSetupAction", {{"action", "ModifyCacheLocation"}}), answers::okResult());
        QCOMPARE(settingsPages, QStringList{"eyJtb2R1bGUiOiJjbG91ZEZpbGVDYWNoZSIsInBhZ2UiOiJzZXR0aW5nIn0="});
        // value(0) gives an empty string if nothing was launched, so the next check fails and
        // prints it instead of reading past the end.
        const QString link = launcher.next().value(0);
        QVERIFY2(link.startsWith("zykdrel:////type=customcache&userid=1001&parentid=0"), qPrintable(link));
        QVERIFY(link.contains("business_from=narvbox::KFileTransferWebviewJsApi::openSetupAction"));
    }

    void anUpgradeLinkKeepsWhatThePageWrote()
    {
        // The percent signs must survive as written. Filling a template by chained arg() calls
        // would take "%2" and "%3" in the first value for placeholders and put the later values
        // there.
        QCOMPARE(transfer::upgradeUrl("a%2Fb%3", "p%1", "q"),
                 "a%2Fb%3&payconfig=p%1&position=q&appname=daziva_vevereze");
        Connected connected;
        Api f;
        // "position" is missing, so the request is refused before any call, even though the
        // account is signed in.
        QCOMPARE(f.page.request("upgradeVip", {{"csource", "a"}, {"payconfig", "p"}}), answers::invalidParamResult());
        // The upgrade window is an online account's, and this one has none.
        QCOMPARE(f.page.request("upgradeVip", {{"csource", "a"}, {"payconfig", "p"}, {"position", "q"}})["errormsg"],
                 "ipc call error");
    }

    void pushesBecomePageEvents()
    {
        Api f;
        auto* util = PyraLiteUi::KDrelUtil::instance();
        // The signal is emitted directly, so no service is needed. The type becomes the end of the
        // event's name, and the Base64 data is decoded into the event's object.
        emit util->readMsgListArrived({{"type", "notifyTransFileStateChanged"},
                                       {"data", QString::fromLatin1(QByteArray(R"({"tasks":[]})").toBase64())}});
        // A type that the object does not know is dropped without an event.
        emit util->readMsgListArrived({{"type", "notifySomethingElse"}, {"data", "e30="}});
        QCOMPARE(f.page.takeEvent("event.narvbox.notifyTransFileStateChanged"), QJsonObject({{"tasks", QJsonArray()}}));
        QVERIFY(f.page.eventTexts("event.narvbox.notifySomethingElse").isEmpty());

        // This news comes by another signal and as text: "900" becomes the number 900, and the
        // used size, which is not given, becomes 0.
        emit util->sigNotifyActionsMapDefault({{"type", "CloudSpaceStorageInfoUpdated"}, {"totalSize", "900"}});
        QCOMPARE(f.page.takeEvent("event.narvbox.cloudSpaceSize"),
                 QJsonObject({{"totleSize", 900}, {"usedSize", 0}, {"onDisk", false}}));
    }

    void theErrorListWaitsForThePage()
    {
        Api f;
        // The request is kept until the page is shown, then delivered once; the second
        // onPageShown() finds nothing left to send.
        NarvBoxFileTransferRouter::instance()->showTransferError();
        QVERIFY(f.page.eventTexts("event.narvbox.showErrorList").isEmpty());
        f.api->onPageShown();
        QCOMPARE(f.page.takeEvent("event.narvbox.showErrorList"), QJsonObject({{"show", true}}));
        f.api->onPageShown();
        // Runs the event loop for a moment, so that an event sent late would be seen.
        QTest::qWait(50);
        QVERIFY(f.page.eventTexts("event.narvbox.showErrorList").isEmpty());
    }

    void leavingTheTabWithdrawsTheSubscriptionAndComingBackRefreshes()
    {
        Connected connected;
        connected.service.replyTo("subscribeTransNotify");
        connected.service.replyTo("getStorageInfo", {{"ResultCode", "0"}, {"usedSize", "5"}, {"totalSize", "9"}});
        Api f;
        // Coming to the tab refreshes the page and its storage figures, with "5" arriving as a
        // number, but sends no subscription call.
        f.api->onSelectTab(Tab::FileTransfer, Tab::FileTransfer);
        QCOMPARE(f.page.takeEvent("event.narvbox.notifyShowFresh"), QJsonObject());
        QCOMPARE(f.page.takeEvent("event.narvbox.cloudSpaceSize")["usedSize"], 5);
        QVERIFY(connected.service.calls("subscribeTransNotify").isEmpty());
        // Only the first argument differs from the call above: with another tab selected, the
        // subscription is sent with "-1" and the error list is hidden.
        f.api->onSelectTab(Tab::RecentFile, Tab::FileTransfer);
        QCOMPARE(connected.service.next("subscribeTransNotify").entries().value("taskIDs"), "-1");
        QCOMPARE(f.page.takeEvent("event.narvbox.showErrorList"), QJsonObject({{"show", false}}));
    }

    void eachVisitToTheTabTellsTheServiceButLoadsThePageOnce()
    {
        Connected connected;
        connected.service.replyTo("narvBoxAsynCommandLine");
        NarvBoxFileTransferRouter::instance()->setSourceFrom("tray");
        const test::UsageEvents usage;
        const auto visits = [&] { return usage.events("narvbox_mainbox_transmission_show"); };
        // Counted beforehand, so that mid(before) below leaves only the events of this test.
        const qsizetype before = visits().size();
        QWidget window;
        auto* widget = new FileTransferWidget(&window);
        window.show();
        widget->showPage();
        // Set up after the first visit, so the spy counts only loads that the second visit would
        // cause.
        QSignalSpy loads(widget->pageHost(), &PageHost::loadStarted);
        widget->showPage();

        QStringList commands;
        // Two visits with two commands each make four; they arrive over time, hence the polling.
        QTRY_COMPARE(connected.service.calls("narvBoxAsynCommandLine").size(), 4);
        for (const cloud::Call& call : connected.service.calls("narvBoxAsynCommandLine"))
            commands << QString::fromStdString(call.argument<narv::drel::NarvBoxAsynCommandLineArg>()->commandline);
        const QStringList visit{"/fileTransfer=showTransferUI", "/fileTransfer=clearErrorAndFinishStatus"};
        QCOMPARE(commands, visit + visit);
        QCOMPARE(loads.size(), 0);
        const QList<QVariantMap> counted = visits().mid(before);
        QCOMPARE(counted.size(), 2);
        QCOMPARE(counted.last().value("from"), "tray");
        // The router is shared, so the source is cleared again for the tests that follow.
        NarvBoxFileTransferRouter::instance()->setSourceFrom({});
    }

    void iconsAreMadeOncePerSuffix()
    {
        TransferIcons icons;
        QCOMPARE(icons.iconsFor({}), QJsonArray());
        // Eight paths give six entries. The second docx and LICENSE share an earlier entry, "PDF"
        // and "pdf" count as different, and each exe gets its own.
        const QJsonArray first = icons.iconsFor(
            {"/a/x.docx", "/b/y.docx", "/a/P.PDF", "/a/p.pdf", "/a/s.exe", "/b/t.exe", "/a/README", "/b/LICENSE"});
        QStringList suffixes;
        for (const QJsonValue& element : first)
            suffixes << element["suffix"].toString();
        QCOMPARE(suffixes, QStringList({"docx", "PDF", "pdf", "exe", "exe", ""}));
        // A shared entry carries the first path that had its suffix.
        QCOMPARE(first[0]["localFullPath"], "/a/x.docx");
        QVERIFY(!first[0]["icon"].toString().isEmpty());
        const int made = icons.renderCount();
        // Other files, but suffixes already met, so nothing is rendered again.
        icons.iconsFor({"/c/z.docx", "/c/q.pdf"});
        QCOMPARE(icons.renderCount(), made);
    }
};

NARVBOX_TEST(TransferJsApiTest)
#include "transfer_js_api_test.moc"
