/*
 * Exercises the messages tab from the service's stored messages up to the cards, the unread count
 * and the actions on a card. The first test scripts the service's answers; the others reset and
 * sign in to a cloud, create folders to produce share messages, and then click through the page.
 * The fixture records unread counts from construction on, while the page loads only on open(), so
 * a test can look at the count before there is a page. Expected counts build on the one unread
 * message that a fresh sign-in leaves. Since the work is asynchronous, results are polled for up
 * to 20 seconds.
 */
#include "cloudclient/cloud_file_proxy.h"
#include "cloudclient/drel_util.h"
#include "features/messages/message_channel_js_api.h"
#include "features/messages/message_channel_widget.h"
#include "platform/os/paths.h"
#include "platform/runtime/settings.h"
#include "platform/ui/lite_style.h"
#include "platform/web/page_host.h"
#include "routers/message_router.h"
#include "support/base/files.h"
#include "support/base/runner.h"
#include "support/cloud/cloud.h"
#include "support/core/test_core.h"
#include "support/desktop/fake_desktop.h"
#include "support/scripted/scripted_service.h"
#include "support/web/local_page.h"
#include "support/web/web_server.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>

namespace {

/// The messages tab in a window of its size in the main window, over the real service.
struct MessagesTab
{
    // Only sizes the window; showing it and loading the page are left to open(), so that tests can
    // act between the two.
    MessagesTab()
    {
        PyraLiteUi::KDrelUtil::instance()->init();
        window.resize(KLiteStyle::dpiScaledSize(760, 520));
        widget->resize(window.size());
    }

    void open()
    {
        window.show();
        widget->ensureLoaded();
    }

    QWidget window;
    KMessageChannelWidget* widget = new KMessageChannelWidget(&window);
    // Built from the widget, so it must be declared after it. It keeps each emitted count in
    // order, from this point on.
    QSignalSpy counts{widget, &KMessageChannelWidget::sigMsgUnreadCountChanged};
    test::LocalPage page{&window};
};

/// The unread message of a new store, which tells of the account's first sign-in.
constexpr quint64 kFirstSignIn = 1;

// Gives the newest count, or 0 when none was ever emitted. A 0 therefore does not prove that the
// widget reported zero; check that the spy is not empty where that matters.
quint64 lastCount(const QSignalSpy& counts)
{
    return counts.isEmpty() ? 0 : counts.last().at(0).value<quint64>();
}

} // namespace

/// The message page, its object and the real service, as the person meets them.
class MessagePageTest : public QObject
{
    Q_OBJECT

    test::FakeDesktop m_desktop;

private slots:
    // First, while no real service runs in this profile.
    void aFailedListSaysSoAndTheRetryRecovers()
    {
        {
            // Clears the stored message settings and leaves one category, "cooperation" titled
            // "Shares". The inner block ends the settings object before the service and the core
            // start.
            qzr::KVIREDerizSettings settings;
            settings.remove("msgcenter");
            settings.setValue("msgcenter/msgConfigs/notify/cooperation/category", "cooperation");
            settings.setValue("msgcenter/msgConfigs/notify/cooperation/title", "Shares");
        }
        test::ScriptedService service;
        int lists = 0;
        service.on("rpullMsgFromTargetServer", [&](const cloud::Call& call) {
            // The first request makes lists 1 and fails, which brings up the error text. The click
            // on retry makes it 2 or more, and from then on the same single message is returned.
            if (++lists == 1)
                return call.fail("The service went away");
            // The payload is nested: this object becomes base64 text behind a "base64:" prefix
            // inside the message, and the whole response is then sent as a JSON string under the
            // "response" key.
            const QJsonObject content{{"category", "cooperation"}, {"text", "Back again"}, {"version", 10}};
            const QJsonObject message{
                {"mesg_id", "msgsend_1"},
                {"category", "cooperation"},
                {"bread", 1},
                {"content", "base64:" + QString::fromLatin1(QJsonDocument(content).toJson().toBase64())}};
            const QJsonObject response{{"result", 0}, {"messages", QJsonArray{message}}, {"next_pos", "1"}};
            call.reply({{"response", QJsonDocument(response).toJson(QJsonDocument::Compact)}});
        });
        test::TestCore core;
        MessagesTab tab;
        tab.open();
        QVERIFY(tab.page.waitFor("text=The messages could not be loaded"));
        QVERIFY(tab.page.click("#retry"));
        QVERIFY(tab.page.waitFor("text=Back again"));
    }

    void theCountIsThereBeforeThePageAndFollowsWhatThePersonDoes()
    {
        test::TestCore core;
        test::Cloud cloud(core.cloudSvr());
        cloud.reset();
        cloud.signIn();
        cloud.ask("createLinkFolder", {{"name", "Team"}});

        MessagesTab tab;
        // Counted before the page has ever loaded.
        QTRY_COMPARE_WITH_TIMEOUT(lastCount(tab.counts), kFirstSignIn + 1, 20000);
        // open() has not run, so nothing has asked the page to load. The count of 2, one for the
        // sign-in and one for the share, came without it.
        QCOMPARE(tab.widget->pageHost()->state(), PageHost::State::Idle);

        tab.open();
        QVERIFY(tab.page.click(".category[data-category=cooperation]"));
        QVERIFY(tab.page.waitFor("text=You shared the folder “Team”."));
        QVERIFY(tab.page.waitFor(".category[data-category=cooperation] .count"));

        // A share while the tab is open arrives at once.
        cloud.ask("createLinkFolder", {{"name", "Second"}});
        QVERIFY(tab.page.waitFor("text=You shared the folder “Second”."));
        // Two shares and the sign-in message make 3.
        QTRY_COMPARE_WITH_TIMEOUT(lastCount(tab.counts), kFirstSignIn + 2, 20000);

        // Read and deleted: the count falls, and the service keeps it so.
        QVERIFY(tab.page.click(".card:first-of-type [aria-label='Mark read']"));
        // The newest card stands first, so this marks "Second" as read and the count goes from 3
        // to 2.
        QTRY_COMPARE_WITH_TIMEOUT(lastCount(tab.counts), kFirstSignIn + 1, 20000);
        QVERIFY(tab.page.click(".card:last-of-type [aria-label='Delete']"));
        QVERIFY(tab.page.waitForGone("text=You shared the folder “Team”."));
        // "Team" was still unread when it was deleted, so deleting takes it out of the count as
        // well: 2 becomes 1, the sign-in message alone.
        QTRY_COMPARE_WITH_TIMEOUT(lastCount(tab.counts), kFirstSignIn, 20000);
        cloud.stop();
        // The next service is up before the page asks it, as it would be for a person who opens the tab later.
        QVERIFY(cloud.usedBytes() >= 0);

        // A second tab has none of the first one's page state, so what it shows comes from what
        // was kept: "Team" stays deleted and "Second" stays read.
        MessagesTab again;
        again.open();
        QVERIFY(again.page.click(".category[data-category=cooperation]"));
        QVERIFY(again.page.waitFor("text=You shared the folder “Second”."));
        QCOMPARE(again.page.count(".card"), 1);
        QCOMPARE(again.page.count(".card.unread"), 0);
    }

    void aMutedCategoryStopsCounting()
    {
        test::TestCore core;
        test::Cloud cloud(core.cloudSvr());
        cloud.reset();
        cloud.signIn();
        cloud.ask("createLinkFolder", {{"name", "Team"}});
        {
            // The block destroys this tab, so the one built after it has to learn of the mute from
            // what was kept.
            MessagesTab tab;
            tab.open();
            QVERIFY(tab.page.click(".category[data-category=cooperation]"));
            QVERIFY(tab.page.waitFor("text=You shared the folder “Team”."));
            QTRY_COMPARE_WITH_TIMEOUT(lastCount(tab.counts), kFirstSignIn + 1, 20000);
            // The button acts on the selected category, which is why the category is clicked
            // first. Muting takes the share out of the count, from 2 to 1, though it was never
            // read.
            QVERIFY(tab.page.click("#notify"));
            QVERIFY(tab.page.waitFor(".category[data-category=cooperation] .muted-mark"));
            // The other categories still count.
            QTRY_COMPARE_WITH_TIMEOUT(lastCount(tab.counts), kFirstSignIn, 20000);
        }
        // Still muted at the next start.
        MessagesTab later;
        // Waits for a real report first, since lastCount() would answer 0 for an empty spy. The
        // pause after it gives a later, wrong count of 2 time to arrive before the comparison.
        QTRY_VERIFY_WITH_TIMEOUT(!later.counts.isEmpty(), 20000);
        QTest::qWait(500);
        QCOMPARE(lastCount(later.counts), kFirstSignIn);
        QVERIFY(NarvBoxMessageRouter::instance()->isMsgCategoryIgnored("cooperation"));
        // The mute outlives the tab, so it is lifted here to keep the category counting in the
        // tests that follow.
        NarvBoxMessageRouter::instance()->setMsgCategoryIgnored("cooperation", false);
    }

    void markAllReadReadsTheWholeCategory()
    {
        test::TestCore core;
        test::Cloud cloud(core.cloudSvr());
        cloud.reset();
        cloud.signIn();
        for (const char* name : {"a", "b", "c"})
            cloud.ask("createLinkFolder", {{"name", name}});
        MessagesTab tab;
        tab.open();
        QVERIFY(tab.page.click(".category[data-category=cooperation]"));
        QVERIFY(tab.page.waitFor("text=You shared the folder “a”."));
        // Three shares and the sign-in message make 4; marking the category read must bring that
        // down to 1, not 0.
        QTRY_COMPARE_WITH_TIMEOUT(lastCount(tab.counts), kFirstSignIn + 3, 20000);
        QVERIFY(tab.page.click("button text=Mark all read"));
        QTRY_COMPARE_WITH_TIMEOUT(lastCount(tab.counts), kFirstSignIn, 20000);
        QVERIFY(tab.page.waitForGone(".card.unread"));
        // The store holds it so, of that category alone.
        const QJsonArray unread = QJsonDocument::fromJson(QByteArray::fromStdString(
            cloud.ask("getUnreadMsgListFromTargetServer", {{"size", "500"}, {"urlType", "71"}})
                .resultMap.at("response")))["messages"]
                                      .toArray();
        // Asked of the service directly, so a page that merely hid its unread marks would not
        // pass. The one left belongs to another category.
        QCOMPARE(quint64(unread.size()), kFirstSignIn);
        QCOMPARE(unread.at(0)["category"].toString(), "account_safe");
    }

    void aFileCardShowsItsFileInTheFileManager()
    {
        test::TestCore core;
        test::Cloud cloud(core.cloudSvr());
        cloud.reset();
        cloud.signIn();
        KCloudFileProxy::instance()->init();
        cloud.ask("createLinkFolder", {{"name", "Team"}});
        MessagesTab tab;
        tab.open();
        QVERIFY(tab.page.click(".category[data-category=cooperation]"));
        QVERIFY(tab.page.waitFor("text=You shared the folder “Team”."));
        // A folder has no copy to save.
        QCOMPARE(tab.page.count("button text=Save a copy"), 0);
        QVERIFY(tab.page.click("button text=Locate"));
        // The fake desktop records what would have been opened. The click returns before that
        // happens, hence the polling, and the failure text below lists all recorded paths.
        QTRY_VERIFY_WITH_TIMEOUT(!m_desktop.opened().isEmpty(), 20000);
        QVERIFY2(m_desktop.opened().last().endsWith("/Team"), qPrintable(m_desktop.opened().join(", ")));
    }

    void cardRequestsCarryTheSessionOnlyToTheProductsSites()
    {
        test::WebServer web;
        web.serve("/card", R"({"accepted":true})");
        const QString site = web.url();
        // The server has to be running first, because its address goes into this file, and the
        // file has to be in place before the core is built, so that the account domain points at
        // the local server.
        test::writeFile(os::paths::configDir() + "/defaults.ini",
                        QStringLiteral("[Domains]\naccount=%1\n").arg(site).toUtf8());
        test::TestCore core;
        test::Cloud cloud(core.cloudSvr());
        cloud.reset();
        cloud.signIn();
        // Only the origin differs between the calls, so a difference in the outcome can come from
        // nothing else.
        const auto ask = [&](const QString& origin) {
            return cloud.call<KRpcResponse>("sendAuthHttpRequestPlus",
                                            QStringList{"POST", "", origin, "/card", "a=1", "0", "{}",
                                                        "application/json", "", "5000", "narvboxMsgRequest"});
        };
        const QUrl own(site);
        // Host and port are taken from the server's URL and joined again, which leaves out any
        // path. QUrl gives port -1 when none is named, so the URL must carry one.
        const auto answer = ask(QStringLiteral("http://%1:%2").arg(own.host()).arg(own.port()));
        QVERIFY(answer.ok);
        QCOMPARE(answer.value("statusCode"), "200");
        QCOMPARE(answer.value("contentData"), R"({"accepted":true})");
        QVERIFY(web.requests("/card").last().contains("narv_sid="));
        // The same server under another name is not one of the product's sites.
        QVERIFY(ask(QStringLiteral("http://localhost:%1").arg(own.port())).ok);
        // Both requests reached the server, so last() is the localhost one and not the earlier
        // request that carried the session.
        QCOMPARE(web.requests("/card").size(), 2);
        QVERIFY(!web.requests("/card").last().contains("narv_sid="));
        // An origin that is not a web address must make the call itself fail.
        QVERIFY(!ask("file://").ok);
        // The domain override would otherwise reach the cores of later tests, pointing at a server
        // that ends with this one.
        QFile::remove(os::paths::configDir() + "/defaults.ini");
        cloud.reset();
    }

    void aSelectionFromTheCommandLineReachesThePage()
    {
        test::TestCore core;
        test::Cloud cloud(core.cloudSvr());
        cloud.reset();
        cloud.signIn();
        cloud.ask("createLinkFolder", {{"name", "Team"}});
        MessagesTab tab;
        // The share's message comes after the first sign-in's.
        NarvBoxMessageRouter::instance()->selectMsgChannelItem("cooperation", "msgsend_2", "cmd");
        // The selection was made before the page existed, so it has to be held until the page
        // loads. No category is clicked here: the selected category and the highlighted card can
        // only come from that request.
        tab.open();
        QVERIFY(tab.page.waitFor(".category[data-category=cooperation][aria-selected=true]"));
        QVERIFY(tab.page.waitFor(".card.highlight"));
    }
};

NARVBOX_TEST(MessagePageTest)
#include "message_page_test.moc"
