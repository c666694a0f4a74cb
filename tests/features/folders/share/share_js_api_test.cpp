/*
 * Tests the object through which the share page calls the application, with a scripted service in
 * place of the real one. A test makes a Page, scripts the service's behaviour, calls a method by
 * name as the page would, and compares the arguments that reach the service and the JSON that
 * comes back. Calls that must stay open are started with start(), taken from the service with
 * next(), and answered by the test in the order it needs. Where nothing may be sent, settle() runs
 * before the calls are counted.
 */
#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "core/settings/setting.h"
#include "features/folders/share/share_content_js_api.h"
#include "platform/runtime/product.h"
#include "platform/web/container.h"
#include "support/desktop/fake_desktop.h"
#include "support/web/direct_page.h"
#include "tests/features/folders/folders_fixture.h"
#include "web/calls/answers.h"

#include <QJsonArray>
#include <QSignalSpy>

namespace {

const QJsonObject kError{{"callstatus", "error"}};

// Members are built in declaration order: the container takes the window, the API object takes
// both, and the page driver takes the container. The constructor body runs last and puts the API
// object into the container as "clientAPI", before a test can call it.
struct Page : FoldersFixture
{
    Page() { container.setJavaScriptObject("clientAPI", api); }

    QWidget window;
    KxWebViewContainer container{&window, 0, "share"};
    KShareContentJsApi* api = new KShareContentJsApi(&window, &container);
    test::DirectPage page{&container};
};

KDrelIpcLoginCache withPrivileges(bool privilegeV2, const KDrelIpcLoginCache::Privileges& privileges)
{
    KDrelIpcLoginCache login = test::ScriptedService::signedInUser();
    login.privilegeV2 = privilegeV2;
    login.privileges = privileges;
    return login;
}

} // namespace

/// The share page's object, before a scripted service.
class ShareJsApiTest : public QObject
{
    Q_OBJECT

private slots:
    void stoppingAShareAnswersTheCallbackWithTheServicesOutcome()
    {
        Page p;
        // Held calls stay unanswered until the test replies, so it can look at the arguments while
        // the page waits.
        p.service.hold("cancelFileShare");
        const QJsonObject share{{"fileId", "41"}, {"groupId", "7"}};

        const int done = p.page.start("cancelShareFile", share);
        cloud::Call sent = p.service.next("cancelFileShare");
        const auto arg = sent.argument<narv::drel::CancelFileShareArg>();
        // The page sent only fileId and groupId; the user id comes from the login.
        QCOMPARE(arg->userId, "1001");
        QCOMPARE(arg->fileId, "41");
        QCOMPARE(arg->groupId, "7");
        sent.reply(CancelFileShareResult());
        QCOMPARE(p.page.answer(done), answers::okResult());

        const int refused = p.page.start("cancelShareFile", share);
        CancelFileShareResult notShared;
        notShared.state = 4;
        p.service.next("cancelFileShare").fail(notShared);
        QCOMPARE(p.page.answer(refused), kError);
    }

    void aStopThatCannotBeAskedForIsRefusedAtOnce()
    {
        Page p;
        // Without a callback the page waits for nothing, and nothing is sent.
        const int unanswered = p.page.start("cancelShareFile", {{"fileId", "41"}, {"groupId", "7"}}, false);
        QTRY_VERIFY(p.page.result(unanswered));
        QCOMPARE(*p.page.result(unanswered), QJsonObject());
        QCOMPARE(p.page.request("cancelShareFile", {{"fileId", "41"}}), kError);
        p.settle();
        QVERIFY(p.service.calls("cancelFileShare").isEmpty());

        // With no login a new call gets the plain error, whereas a call already waiting at
        // sign-out gets the no-login answer, as the next test shows.
        p.setLogin({});
        QCOMPARE(p.page.request("cancelShareFile", {{"fileId", "41"}, {"groupId", "7"}}), kError);
    }

    void aSignOutAnswersTheStopsThatWaitAndTheirLateRepliesAreDropped()
    {
        Page p;
        p.service.hold("cancelFileShare");
        const int waiting = p.page.start("cancelShareFile", {{"fileId", "41"}, {"groupId", "7"}});
        cloud::Call sent = p.service.next("cancelFileShare");
        p.setLogin({});
        QCOMPARE(p.page.answer(waiting), answers::noLoginResult());
        // The reply comes after the page was already answered; a count of 1 shows that the
        // callback did not run twice.
        sent.reply(CancelFileShareResult());
        p.settle();
        QCOMPARE(p.page.callbackTexts(waiting).size(), 1);
    }

    void sharingAFileAsksTheServiceOnlyWithItsIdAndName()
    {
        Page p;
        p.service.replyTo("showFileShareDlg");
        QCOMPARE(p.page.call("shareFile", {{"fileId", "41"}, {"fileName", "Plan \"B\" & 50%.docx"}}),
                 answers::okResult());
        const auto arg = p.service.next("showFileShareDlg").argument<narv::drel::ShowFileShareDlgArg>();
        QCOMPARE(arg->fileId, "41");
        QCOMPARE(QString::fromStdString(arg->fileName), "Plan \"B\" & 50%.docx");
        QCOMPARE(arg->appName, "narvbox");

        // Each of these three is refused: shareFile without a name, openFilePosition without a
        // group, and openFile with the two ids alone. The count of 1 below is the first, accepted
        // call.
        QCOMPARE(p.page.call("shareFile", {{"fileId", "41"}}), kError);
        QCOMPARE(p.page.call("openFilePosition", {{"fileId", "41"}}), kError);
        QCOMPARE(p.page.call("openFile", {{"fileId", "41"}, {"groupId", "7"}}), kError);
        p.settle();
        QCOMPARE(p.service.calls("showFileShareDlg").size(), 1);

        p.service.replyTo("openCloudDisk");
        QCOMPARE(p.page.call("openFilePosition", {{"fileId", "41"}, {"groupId", "7"}}), answers::okResult());
        const auto place = p.service.next("openCloudDisk").argument<narv::drel::OpenCloudDiskArg>();
        QCOMPARE(place->fileId, "41");
        QCOMPARE(place->groupId, "7");
    }

    void theShareListIsThePersonsAndNeedsASignIn()
    {
        Page p;
        // The service sends the list as JSON text; the page receives it parsed, as an array under
        // "shares".
        p.service.replyTo("getFileShareList", {{"data", R"([{"fileId":"41","fileName":"a.txt"}])"}});
        const QJsonObject answer = p.page.call("getFileShareList");
        QCOMPARE(answer.value("callstatus"), "ok");
        QCOMPARE(answer.value("shares").toArray().first().toObject().value("fileName"), "a.txt");
        QCOMPARE(p.service.next("getFileShareList").entries().value("userID"), "1001");

        p.service.on("getFileShareList", [](const cloud::Call& call) { call.fail("The store is locked", 7); });
        QCOMPARE(p.page.call("getFileShareList"), answers::ipcErrorResult(7));
        p.setLogin({});
        QCOMPARE(p.page.call("getFileShareList"), answers::noLoginResult());
    }

    void anUpgradeIsLeftToAnOnlineAccount()
    {
        // This service keeps no accounts online: the person is told so once, and the page hears that nothing opened.
        Page p;
        QSignalSpy told(narvbox::cloudSvr(), &KCloudSvrProxy::onlineAccountNeeded);
        QCOMPARE(p.page.call("upgradeVip", {{"csource", "share%2"}, {"component", "%1"}}),
                 answers::errorResult("cloud service error"));
        QTRY_COMPARE(told.size(), 1);
        // Waiting for the first signal is not enough: after settling, the count is compared again
        // to catch a second one.
        p.settle();
        QCOMPARE(told.size(), 1);
    }

    void anUpgradeWindowThatOpensIsAnsweredOk()
    {
        Page p;
        QStringList asked;
        narvbox::cloudSvr()->serveLocally("showUpgradeVip", [&](const cloud::Call& call) {
            asked = call.texts();
            call.reply();
        });
        // The "%1" and "%2" in the input have to come through as they are, which chained
        // QString::arg calls would break by filling them in. The missing payconfig stays in the
        // text as an empty value.
        QCOMPARE(p.page.call("upgradeVip", {{"csource", "share%2"}, {"position", "list"}, {"component", "%1"}}),
                 answers::okResult());
        QCOMPARE(asked, (QStringList{"share%2&position=list&payconfig=&component=%1", ""}));
    }

    void theVisitLimitFollowsThePrivilege_data()
    {
        QTest::addColumn<bool>("privilegeV2");
        QTest::addColumn<qint64>("value");
        QTest::addColumn<qint64>("answer");
        // A value of -1 becomes 100000, 3 stays 3, and without privilegeV2 the same 3 is ignored
        // and gives 0.
        QTest::newRow("unlimited") << true << qint64(-1) << qint64(100000);
        QTest::newRow("three") << true << qint64(3) << qint64(3);
        QTest::newRow("older privileges") << false << qint64(3) << qint64(0);
    }

    void theVisitLimitFollowsThePrivilege()
    {
        QFETCH(bool, privilegeV2);
        QFETCH(qint64, value);
        QFETCH(qint64, answer);
        Page p;
        p.setLogin(withPrivileges(privilegeV2, {{"share_visit_gt3", value}}));
        const QJsonObject visits = p.page.call("getShareVisitGt3Share");
        QCOMPARE(visits, QJsonObject({{"shareVisitGt3", answer}}));
    }

    void theTypeListAndTheUpgradeSwitchAreReadOnce()
    {
        Page p;
        const narvbox::Setting<QString> types(narvbox::Store::Cloud, "supportAccessRecordExtList");
        const narvbox::Setting<bool> upgrade(narvbox::Store::Cloud, "usercenter/EnableCorpVipUpgrade");
        // The text is trimmed at its ends, lower-cased and split at commas, with no trimming of
        // the parts: the empty second part and the blank before "pdf" stay, while the one after it
        // goes.
        types.set(" DOC,,Xls, pdf ");
        upgrade.set(true);
        const QJsonArray expected{"doc", "", "xls", " pdf"};
        QCOMPARE(p.page.call("getSupportTypeList"), answers::okResult({{"supportTypeList", expected}}));
        QCOMPARE(p.page.call("getEnableCorpVipUpgrade"), answers::okResult({{"enable", true}}));

        // Both settings have been read by now, so the new values must not show in the answers.
        types.set("ofd");
        upgrade.set(false);
        QCOMPARE(p.page.call("getSupportTypeList").value("supportTypeList"), expected);
        QCOMPARE(p.page.call("getEnableCorpVipUpgrade").value("enable"), true);
    }

    void aDocumentForSeveralPeopleOpensWithItsIdEncoded()
    {
        Page p;
        test::FakeLauncher launcher;
        qzr::configs::overrideValue("Domains/sarnex_api_spec", "https://docs.test");
        // The slash, the blank and the ampersand would otherwise change the address: "a/b c&d"
        // becomes "a%2Fb%20c%26d".
        QCOMPARE(p.page.call("multiPersonEdit", {{"fileId", "a/b c&d"}}), answers::okResult());
        QVERIFY(launcher.next().contains("plugin://pageCloudDocs?url=https://docs.test/p/a%2Fb%20c%26d?pcEnter="));
        QCOMPARE(p.page.call("multiPersonEdit"), kError);

        // Nothing opens without the site, and the page hears so.
        qzr::configs::overrideValue("Domains/sarnex_api_spec", {});
        QCOMPARE(p.page.call("multiPersonEdit", {{"fileId", "41"}}), kError);
        QCOMPARE(launcher.starts().size(), 1);
    }

    void thePageHearsOfMembershipAndOfShowingAgain()
    {
        Page p;
        p.api->notifyRefreshOnShow();
        QCOMPARE(p.page.takeEvent("KShare.Event.RefreshOnShow"), QJsonObject());
        // The expected type name is read from the same proxy that emits the signal, so the test
        // needs no fixed name.
        emit narvbox::cloudSvr()->vipInfoUpdated();
        const QJsonObject vip = p.page.takeEvent("KShare.Event.VipInfoUpdate");
        QCOMPARE(vip, QJsonObject({{"vipType", narvbox::cloudSvr()->vipTypeName()}}));
    }
};

NARVBOX_TEST(ShareJsApiTest)
#include "share_js_api_test.moc"
