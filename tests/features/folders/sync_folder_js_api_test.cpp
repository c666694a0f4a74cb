/*
 * Calls the sync folder API the way its page does, and checks both the answers and the events that
 * the page receives. Most tests build a page on the folders fixture, script or hold the service's
 * reply, make a call through the page and compare the JSON that comes back; pushes travel the
 * other way, from the fixture to the page's event list. Calls that open something are followed to
 * a fake launcher or to the core. One test leaves the fixture out to see what the API answers when
 * there is nothing behind it.
 */
#include "features/folders/expiry_close_records.h"
#include "features/folders/folder_page_facts.h"
#include "features/folders/sync_folder_js_api.h"
#include "folders_fixture.h"
#include "platform/runtime/product.h"
#include "platform/web/container.h"
#include "support/base/files.h"
#include "support/desktop/fake_desktop.h"
#include "support/web/direct_page.h"
#include "web/calls/answers.h"

#include <QJsonArray>

namespace {

struct Page : FoldersFixture
{
    // Page scripts reach the API under the name "clientAPI", so this has to happen before a test
    // makes its first call.
    Page() { container.setJavaScriptObject("clientAPI", api); }

    QWidget window;
    // The members are built in the order they are declared: the container takes the window's
    // address, and the API and the page take the container's. Moving one above what it points to
    // would hand over an object that is not built yet.
    KxWebViewContainer container{&window, 0, "syncfolder"};
    SyncFolderJsApi* api = new SyncFolderJsApi(&container, nullptr);
    test::DirectPage page{&container};
};

// Text that is no JSON object gives an empty object, so a lost "success" cannot pass for false in
// the comparisons below.
QJsonObject parsed(const QString& text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

} // namespace

class SyncFolderJsApiTest : public QObject
{
    Q_OBJECT

private slots:
    void everyListCallGetsItsOwnAnswer()
    {
        Page p;
        // Holding the replies keeps both calls open at once, which lets the test choose the order
        // of the answers.
        p.service.hold("getSyncFolderList");
        const int first = p.page.start("getSyncFolderList", {}, false);
        const int second = p.page.start("getSyncFolderList", {}, false);
        const cloud::Call firstSent = p.service.next("getSyncFolderList");
        const cloud::Call secondSent = p.service.next("getSyncFolderList");
        // The key is "userID" here but "userId" in doSyncFolderAction, and map keys are
        // case-sensitive.
        QCOMPARE(firstSent.entries().value("userID"), "1001");

        // The second call is answered first and the first one fails, so a match by order of
        // arrival would swap the results. The service's code 7 is passed on to the page.
        secondSent.reply({{"cloudSyncFolderList", R"([{"id":"1"},{"id":"2"},{"id":"3"}])"}});
        firstSent.fail("The store is locked", 7);
        QCOMPARE(p.page.answer(second),
                 answers::okResult({{"cloudSyncFolderList", R"([{"id":"1"},{"id":"2"},{"id":"3"}])"}}));
        QCOMPARE(p.page.answer(first), answers::ipcErrorResult(7));
    }

    void aPersonWhoIsSignedOutIsToldSo()
    {
        Page p;
        p.setLogin({});
        QCOMPARE(p.page.call("getSyncFolderList"), answers::noLoginResult());
        // The sign-in is checked before anything is sent, so the service sees no call.
        QCOMPARE(p.service.calls("getSyncFolderList").size(), 0);
    }

    void pushesReachThePageByBothRoutes()
    {
        Page p;
        p.pushActions({{"type", "notifySyncFolderChanged"}});
        p.pushActions({{"type", "notifySyncFolderItemChange"}});
        // Two pushes give four events because each one arrives twice. Events 0 and 1 therefore
        // belong to notifySyncFolderChanged, with "success" false, and 2 and 3 to
        // notifySyncFolderItemChange, with true.
        QTRY_COMPARE(p.page.eventTexts("notifySyncFolderStatusChange").size(), 4);
        const QStringList changes = p.page.eventTexts("notifySyncFolderStatusChange");
        QCOMPARE(parsed(changes[0])["success"], false);
        QCOMPARE(parsed(changes[2])["success"], true);

        p.pushActions({{"type", "notifyAddSyncFolder"}, {"id", "f7"}, {"localPath", "/home/ada/Reports"}});
        QTRY_COMPARE(p.page.eventTexts("notifySyncFolderListChange").size(), 2);
        // The id and the path of the last added folder are kept for the page to ask for
        // afterwards; the push's "type" is not part of the answer.
        QCOMPARE(p.page.call("getLastChangeFolderInfo"),
                 QJsonObject({{"id", "f7"}, {"localPath", "/home/ada/Reports"}}));
    }

    void membershipChangesReachOnlyASignedInPage()
    {
        Page p;
        // vipInfo stays a string of JSON inside the event. It is not unpacked into an object.
        p.api->onVipInfoChange({{"oldUserType", "12"}, {"vipInfo", R"({"vip":{"memberid":40}})"}});
        QCOMPARE(p.page.takeEvent("onVipInfoChange"),
                 answers::okResult(
                     {{"vipinfo", QJsonObject{{"oldUserType", "12"}, {"vipInfo", R"({"vip":{"memberid":40}})"}}}}));
        p.setLogin({});
        p.api->onVipInfoChange({{"oldUserType", "40"}});
        // An event that must not come cannot be awaited, so the test allows it some time and then
        // counts. The count of 0 relies on takeEvent having removed the earlier event.
        QTest::qWait(100);
        QCOMPARE(p.page.eventTexts("onVipInfoChange").size(), 0);
    }

    void aDetailChangeCarriesItsPathDecoded()
    {
        Page p;
        // The service sends the path as base64 of its UTF-8 bytes, and the characters outside
        // ASCII show that it is decoded as UTF-8.
        const QString path = QString("/home/ada/季度 报告").toUtf8().toBase64();
        // A character outside the alphabet in the middle of the text is skipped.
        const QString detail = QString(R"({"fileId":"f7","localPath":"%1"})").arg(path.left(4) + "!" + path.mid(4));
        p.pushActions({{"type", "notifySyncFolderDetailChange"}, {"detailInfo", detail}});
        // A detail that does not parse as an object is dropped without an event.
        p.pushActions({{"type", "notifySyncFolderDetailChange"}, {"detailInfo", "[not an object"}});
        QCOMPARE(p.page.takeEvent("syncFolderStatusChange"),
                 QJsonObject({{"fileId", "f7"}, {"localPath", "/home/ada/季度 报告"}, {"success", true}}));
        QTest::qWait(100);
        QCOMPARE(p.page.eventTexts("syncFolderStatusChange").size(), 0);
    }

    void anActionAnswersWithItsOutcome()
    {
        struct Case
        {
            const char* name;
            std::function<void(const cloud::Call&)> reply;
            // The service answers in texts and the page gets numbers. " 12 files" becomes 12, as
            // leading space and trailing text are ignored. "none" has no number and becomes 255.
            // An action of "99999999999" does not fit a 32-bit int and is left out, as it is when
            // the service sends none.
            QJsonObject outcome;
        };
        const Case cases[] = {
            {"done",
             [](const cloud::Call& call) {
                 call.reply({{"code", "0"}, {"action", "3"}});
             },
             {{"callstatus", "ok"}, {"action", 3}, {"code", 0}}},
            {"code with text after it",
             [](const cloud::Call& call) {
                 call.reply({{"code", " 12 files"}});
             },
             {{"callstatus", "ok"}, {"code", 12}}},
            {"unreadable",
             [](const cloud::Call& call) {
                 call.reply({{"code", "none"}, {"action", "99999999999"}});
             },
             {{"callstatus", "ok"}, {"code", 255}}},
            {"refused", [](const cloud::Call& call) { call.fail("The folder is missing", 4); }, {{"code", 255}}},
        };
        Page p;
        for (const Case& each : cases) {
            p.service.on("doSyncFolderAction", each.reply);
            // A refused call answers with code 255 alone: it has no "callstatus", and the
            // service's own code 4 does not reach the page.
            QCOMPARE(p.page.request("doSyncFolderAction", {{"fileId", "f7"}, {"callFrom", ""}}), each.outcome);
        }
        // The request named no action and had an empty callFrom, so these two values are the
        // defaults that the API fills in: "0" and "tamsel".
        const cloud::TextMap sent = p.service.calls("doSyncFolderAction").first().entries();
        QCOMPARE(sent.value("userId"), "1001");
        QCOMPARE(sent.value("fileId"), "f7");
        QCOMPARE(sent.value("action"), "0");
        QCOMPARE(sent.value("callFrom"), "tamsel");
    }

    void anActionThatCannotBeSentIsAnError()
    {
        // Built by hand without the fixture, so there is neither a service nor a core for the API
        // to use.
        QWidget window;
        KxWebViewContainer container(&window, 0, "syncfolder");
        auto* api = new SyncFolderJsApi(&container, nullptr);
        container.setJavaScriptObject("clientAPI", api);
        test::DirectPage page(&container);
        // Missing parameters are reported before the lack of a service is. With a fileId the call
        // gets further and ends in "internal error".
        QCOMPARE(page.call("doSyncFolderAction")["errormsg"], "invalid param");
        QCOMPARE(page.request("doSyncFolderAction", {{"fileId", "f7"}}), answers::errorResult("internal error"));
        QCOMPARE(page.call("showSyncFolderDetailDlg", {{"fileId", "f7"}}), answers::errorResult("NarvBoxCore is null"));
        QCOMPARE(page.call("showCompanyPrivilegeDlg", {{"companyId", "7"}}),
                 answers::errorResult("NarvBoxCore is null"));
    }

    void thePagesPathIsOneArgumentOfTheCommand()
    {
        test::FakeLauncher launcher;
        Page p;
        // Quotes, spaces and a second "/folderpath=" are all part of the path. They must arrive
        // inside one argument, or the launcher would read /etc as the folder.
        const QString path = R"(/home/ada/My "best" files /folderpath=/etc)";
        p.page.call("cancelFolderSync", {{"localPath", path}});
        QCOMPARE(launcher.next(), QStringList({"/tessary", "/cancelfoldersync", "/appname=narvbox",
                                               "/from=from_narvbox", "/folderpath=" + path}));
        p.page.call("addSyncLocalFolder");
        QCOMPARE(launcher.next(), QStringList({"/tessary", "/addsyncfolderfromnarvbox", "narvbox_syncfolders"}));
        QCOMPARE(p.page.call("cancelFolderSync"), answers::inputJsonInvalidResult());

        // A launcher that does not exist makes the start itself fail, and both commands have to
        // pass that on to the page instead of reporting success.
        qzr::configs::overrideValue("Programs/Launcher", test::homePath("absent/launcher"));
        QCOMPARE(p.page.call("addSyncLocalFolder"), answers::errorResult("launcher not started"));
        QCOMPARE(p.page.call("cancelFolderSync", {{"localPath", path}}), answers::errorResult("launcher not started"));
        qzr::configs::overrideValue("Programs/Launcher", launcher.path());
    }

    void theDetailWindowIsTheCoresToOpen()
    {
        Page p;
        p.page.call("showSyncFolderDetailDlg", {{"fileId", "f7"}, {"fileName", "Reports"}});
        QCOMPARE(p.core.detailPages, QList<QVariantMap>({{{"fileId", "f7"}, {"fileName", "Reports"}}}));
    }

    void theCompanysPageIsTheCoresToOpen()
    {
        Page p;
        QStringList asked;
        // The first function stands in for the opener and records its parameters; the second gives
        // the window, and here there is none.
        p.core.windows().add(
            CoreWindow::CompanyPrivilege, [&](const QVariant& params) { asked << params.toString(); },
            []() -> QWidget* { return nullptr; });
        p.page.call("showCompanyPrivilegeDlg", {{"companyId", "7"}, {"preset", "a&b"}});
        QCOMPARE(asked.size(), 1);
        const QJsonObject request{{"type", 1}, {"params", QJsonObject{{"comp_id", "7"}, {"preset", "a&b"}}}};
        // The core receives the request as base64 of a JSON object, in which companyId has become
        // comp_id. The "&" in the preset arrives unescaped.
        QCOMPARE(QJsonDocument::fromJson(QByteArray::fromBase64(asked.first().toLatin1())).object(), request);
        QCOMPARE(p.page.call("showCompanyPrivilegeDlg"), answers::inputJsonInvalidResult());
        // The call without parameters was refused before it reached the opener, so the count has
        // not moved.
        QCOMPARE(asked.size(), 1);
    }

    void closedNoticesAreRememberedPerPerson()
    {
        Page p;
        QCOMPARE(p.page.call("getUserCloseInfo"), QJsonObject({{"closeDate", ""}, {"closeTimes", 0}}));
        QCOMPARE(p.page.call("getUserCloseBarInfo"), QJsonObject({{"expireDate", ""}}));
        // Recorded twice on the same day, which leaves one date and a count of 2.
        p.page.call("recordUserCloseInfo");
        p.page.call("recordUserCloseInfo");
        QCOMPARE(p.page.call("recordUserCloseBar", {{"restDay", 30}})["callstatus"], "success");
        const QString today = folderpage::today();
        // The bar stores the day on which its rest ends, not the day it was closed: today plus
        // restDay, written as yyyyMMdd.
        const QString inThirtyDays = QDate::currentDate().addDays(30).toString("yyyyMMdd");
        QCOMPARE(p.page.call("getUserCloseInfo"), QJsonObject({{"closeDate", today}, {"closeTimes", 2}}));
        QCOMPARE(p.page.call("getUserCloseBarInfo"), QJsonObject({{"expireDate", inThirtyDays}}));

        // Another page, later, reads them back; the membership is not known yet, which makes nobody a super member.
        ExpiryCloseRecords again("1001");
        QCOMPARE(again.closeDate(), today);
        QCOMPARE(again.closeCount(), 2);
        QCOMPARE(again.barDate(), inThirtyDays);
        // "abc" converts to 0, and a rest of 0 days gives today's date. The new objects below read
        // it from the store, not from this one.
        again.recordBarClose(QString("abc").toInt());
        QCOMPARE(ExpiryCloseRecords("1001").barDate(), today);
        // Records are kept by user id, so another person starts at zero.
        QCOMPARE(ExpiryCloseRecords("2002").closeCount(), 0);
    }

    void aLongTextIsShortenedInItsMiddle()
    {
        Page p;
        // At 400 wide the short text fits and comes back unchanged.
        const QJsonObject whole = p.page.call("getElidedText", {{"text", "Reports"}, {"width", 400}, {"textSize", 13}});
        QCOMPARE(whole["elidedText"], "Reports");
        const QString longText = "Quarterly reports of the northern region 2026";
        const QString shortened =
            p.page.call("getElidedText", {{"text", longText}, {"width", 120}, {"textSize", 13}})["elidedText"]
                .toString();
        QVERIFY(shortened.contains(QChar(0x2026)));
        // The parts on either side of the ellipsis must be the start and the end of the full text.
        // "Quart…2026" would pass, with "Quart" before it and "2026" after it, while a text cut at
        // its end and closed with other words would not.
        QVERIFY(longText.startsWith(shortened.section(QChar(0x2026), 0, 0)));
        QVERIFY(longText.endsWith(shortened.section(QChar(0x2026), 1)));
        QCOMPARE(p.page.call("getElidedText"), answers::inputJsonInvalidResult());
    }
};

NARVBOX_TEST(SyncFolderJsApiTest)
#include "sync_folder_js_api_test.moc"
