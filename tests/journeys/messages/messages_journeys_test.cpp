#include "platform/os/paths.h"
#include "support/base/display.h"
#include "support/base/files.h"
#include "support/base/shots.h"
#include "support/census/census.h"
#include "support/cloud/cloud.h"
#include "support/desktop/fake_desktop.h"
#include "support/program/journey.h"
#include "support/program/narvbox_window.h"
#include "support/program/remote_page.h"
#include "support/web/web_server.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QUrlQuery>

namespace {

const QString kPage = "msgchannel/dist/index.html";

} // namespace

/// The Messages tab as a person meets it, through the real program and service: what happens shows there as it
/// happens, once, and truly.
class MessagesJourneysTest : public QObject
{
    Q_OBJECT

    std::optional<test::Journey> m_journey;

    /// The unread messages that the store holds of the category \a category.
    int unreadIn(const QString& category)
    {
        const auto answer =
            m_journey->cloud.ask("getUnreadMsgListFromTargetServer", {{"size", "500"}, {"urlType", "71"}});
        if (!answer.ok)
            return -1;
        const QJsonArray messages =
            QJsonDocument::fromJson(QByteArray::fromStdString(answer.resultMap.at("response")))["messages"].toArray();
        return int(std::count_if(messages.begin(), messages.end(),
                                 [&](const QJsonValue& message) { return message["category"] == category; }));
    }

    /// The unread messages that the store holds of the category \a category, by their texts.
    QStringList unreadTextsIn(const QString& category)
    {
        const auto answer =
            m_journey->cloud.ask("getUnreadMsgListFromTargetServer", {{"size", "500"}, {"urlType", "71"}});
        QStringList texts;
        const QJsonArray messages =
            QJsonDocument::fromJson(QByteArray::fromStdString(answer.resultMap.at("response")))["messages"].toArray();
        for (const QJsonValue& message : messages) {
            if (message["category"].toVariant().toString() != category)
                continue;
            const QByteArray content = QByteArray::fromBase64(message["content"].toString().mid(7).toLatin1());
            texts << QJsonDocument::fromJson(content)["text"].toString();
        }
        return texts;
    }

    /// The text of the page's element \a selector, or an empty one.
    static QString textOf(test::RemotePage& page, const QString& selector)
    {
        return page.evaluate(QString("document.querySelector('%1')?.innerText ?? ''").arg(selector)).toString();
    }

    /// With a folder for pictures in NARVBOX_SHOTS, saves what the screen shows of the window \a id under \a name. It
    /// only looks: without the folder, the journey is the same.
    static void picture(const QString& name, const QString& id)
    {
        if (!qEnvironmentVariableIsEmpty("NARVBOX_SHOTS"))
            test::shot(test::screenPicture(id, 0), name);
    }

private slots:
    void init() { m_journey.emplace(); }

    void cleanup()
    {
        m_journey->endPrograms();
        m_journey->cloud.reset();
        m_journey.reset();
    }

    // The drive fills while the tab is open, and no notice of the drive was there when its page loaded.
    void aMessageOfAKindNotSeenBeforeShowsAndCountsAtOnce()
    {
        m_journey->cloud.setQuota(10'000);
        test::NarvboxWindow narvbox({"/tab=MsgChannel"});
        QVERIFY(narvbox.waitUntilShown());
        test::RemotePage messages(kPage);
        QVERIFY(messages.waitFor("[role=tab] text=Shares"));
        QVERIFY(messages.waitForGone("[role=tab] text=System"));

        m_journey->cloud.upload("big.bin", test::noise(9'000));
        QVERIFY(messages.waitFor("[role=tab] text=System >> .count text=1"));
        QVERIFY(messages.click("[role=tab] text=System"));
        QVERIFY(messages.waitFor(".card text=Your cloud drive is over 80 % full."));
        picture("messages-system", narvbox.id());
        QVERIFY(narvbox.exits());
    }

    // A folder whose only file cannot go up is not in the cloud: its message names the file, and the next starts of
    // the program and its service, which try it again, tell nothing new while the failure stays the same.
    void aSyncFolderThatFailsIsToldOnceNamingItsFile()
    {
        m_journey->cloud.setQuota(1'000);
        test::writeFile("Films/film.bin", test::noise(5'000));
        QVERIFY(
            m_journey->cloud.ask("addSyncFolder", {{"localPath", test::homePath("Films")}, {"callFrom", "test"}}).ok);
        QVERIFY(test::waitFor([&] { return unreadIn("syncfolder") > 0; }));

        for (int start = 0; start < 2; ++start) {
            test::NarvboxWindow narvbox({"/tab=MsgChannel"});
            QVERIFY(narvbox.waitUntilShown());
            test::RemotePage messages(kPage);
            QVERIFY(messages.click("[role=tab] text=Sync folders"));
            QVERIFY(messages.waitFor(".card text=film.bin"));
            // The sync folders' retries at the start have had their time.
            QTest::qWait(4000);
            QCOMPARE(messages.evaluate("document.querySelectorAll('.card').length").toInt(), 1);
            QVERIFY2(!textOf(messages, ".messages").contains("is in the cloud now"),
                     qPrintable(textOf(messages, ".messages")));
            QCOMPARE(textOf(messages, "[role=tab][aria-selected=true] .count"), "1");
            picture("messages-sync-failure", narvbox.id());
            QVERIFY(narvbox.exits());
            // The service ended with the program; this client meets it again.
            QCOMPARE(unreadIn("syncfolder"), 1);
        }
    }

    // A person whose data folder is gone starts afresh: the first start signs the account in, and that sign-in is
    // told as any other, once, in the store and on the Account tab; the sign-in that follows and the next start of the
    // service tell nothing more.
    void theFirstSignInOfAWipedStoreIsTold()
    {
        m_journey->cloud.reset();
        test::NarvboxWindow narvbox({"/tab=MsgChannel"});
        QVERIFY(narvbox.waitUntilShown());
        m_journey->cloud.signIn();
        test::RemotePage messages(kPage);
        QVERIFY(messages.waitFor("[role=tab] text=Account >> .count text=1"));
        QVERIFY(messages.click("[role=tab] text=Account"));
        QVERIFY(messages.waitFor(".card text=You signed in on"));
        QCOMPARE(messages.evaluate("document.querySelectorAll('.card').length").toInt(), 1);
        const QStringList told = unreadTextsIn("account_safe");
        QCOMPARE(told.size(), 1);
        QCOMPARE(textOf(messages, ".card .text"), told.first());
        picture("messages-first-sign-in", narvbox.id());
        QVERIFY(narvbox.exits());
        // The next start is no sign-in.
        m_journey->cloud.stop();
        QCOMPARE(unreadTextsIn("account_safe"), told);
    }

    // A message's page on the product's site: a named category's opens in the browser through the site's sign-in
    // page, with a ticket that lets the site in as this account once and for that page alone; a numbered category's
    // opens as it is in the shell's browser, which the launcher stands in for.
    void aMessagesPageOpensSignedInOnTheProductsSite()
    {
        test::WebServer site;
        test::writeFile(os::paths::configDir() + "/defaults.ini",
                        ("[Domains]\naccount=" + site.url() + "\npersonalact=" + site.url() + "\n").toUtf8());
        const auto plain = qScopeGuard([] { QFile::remove(os::paths::configDir() + "/defaults.ini"); });
        // The service reads the sites as it starts, and a sign-in tells of itself.
        m_journey->cloud.reset();
        m_journey->cloud.signIn();
        m_journey->cloud.signOut();
        m_journey->cloud.signIn();
        m_journey->cloud.setQuota(10'000);
        m_journey->cloud.upload("big.bin", test::noise(9'000));
        test::FakeDesktop desktop;
        test::NarvboxWindow narvbox({"/tab=MsgChannel"});
        QVERIFY(narvbox.waitUntilShown());
        test::RemotePage messages(kPage);

        QVERIFY(messages.click("[role=tab] text=Account"));
        QVERIFY(messages.click(".card text=You signed in >> button text=Open"));
        const QUrl link(desktop.next());
        const QString page = site.url("/accountsecurity");
        QCOMPARE(link.adjusted(QUrl::RemoveQuery).toString(), site.url("/autologin"));
        const QUrlQuery query(link);
        QCOMPARE(QUrl::fromPercentEncoding(query.queryItemValue("next", QUrl::FullyEncoded).toLatin1()), page);
        const QStringList ticket{query.queryItemValue("ticket"), page};
        const auto redeemed = m_journey->cloud.call<KRpcResponse>("redeemSignInTicket", ticket);
        QVERIFY(redeemed.ok);
        QCOMPARE(redeemed.value("sessionId"), m_journey->cloud.proxy().loginInfo().sessionId);
        QVERIFY(!m_journey->cloud.call<KRpcResponse>("redeemSignInTicket", ticket).ok);

        QVERIFY(messages.click("[role=tab] text=System"));
        QVERIFY(messages.click(".card text=Your cloud drive is over 80 % full. >> button text=Open"));
        QCOMPARE(desktop.next(), site.url("/cloud-act/manage_space?source=noticelist"));
        QVERIFY(narvbox.exits());
    }

    // The compact assistant's message window shows what the store holds, in sight and whole: the counts of its tabs
    // and the texts of its cards.
    void theCompactAssistantsMessageWindowShowsTheMessagesWhole()
    {
        test::writeFile(os::paths::configDir() + "/defaults.ini", "[Support]\nSyncAssistantSwitch=true\n");
        const auto plain = qScopeGuard([] { QFile::remove(os::paths::configDir() + "/defaults.ini"); });
        QVERIFY(m_journey->cloud.ask("createLinkFolder", {{"name", "Team plans for the whole of next year"}}).ok);
        m_journey->cloud.setQuota(10'000);
        m_journey->cloud.upload("big.bin", test::noise(9'000));
        const QStringList shares = unreadTextsIn("cooperation");
        QCOMPARE(shares.size(), 1);

        test::NarvboxWindow narvbox;
        narvbox.setWindowTitle("^Narvbox cloud drive$");
        QVERIFY(narvbox.waitUntilShown());
        test::RemotePage assistant("syncassistant/index.html");
        QVERIFY(assistant.click(".tool text=Messages"));
        QString window;
        QVERIFY(test::waitFor([&] {
            window = test::xdotool({"search", "--all", "--onlyvisible", "--pid", QString::number(narvbox.processId()),
                                    "--name", "Messages$"})
                         .section('\n', 0, 0);
            return !window.isEmpty();
        }));
        test::RemotePage messages(kPage);
        QVERIFY(messages.waitFor("[role=tab] text=Shares >> .count text=1"));
        QVERIFY(messages.waitFor("[role=tab] text=System >> .count text=1"));
        QVERIFY(messages.click("[role=tab] text=Shares"));
        QVERIFY(messages.waitFor(".card text=Team plans for the whole of next year"));
        QCOMPARE(textOf(messages, ".card .text"), shares.first());
        QStringList faults = test::census::nothingToSee(window, 40, messages);
        faults += test::census::cutTexts(messages);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        picture("assistant-messages-shares", window);

        QVERIFY(messages.click("[role=tab] text=System"));
        QVERIFY(messages.waitFor(".card text=Your cloud drive is over 80 % full."));
        faults = test::census::cutTexts(messages);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        picture("assistant-messages-system", window);
        QVERIFY(narvbox.exits());
    }

    // Signed out, the tab says so and signs in; a sign-out while it is open empties it of the account.
    void signedOutTheTabOffersToSignIn()
    {
        m_journey->cloud.upload("a.txt", "a");
        QVERIFY(m_journey->cloud.ask("createLinkFolder", {{"name", "Team"}}).ok);
        m_journey->cloud.signOut();
        test::NarvboxWindow narvbox({"/tab=MsgChannel"});
        QVERIFY(narvbox.waitUntilShown());
        test::RemotePage messages(kPage);
        QVERIFY(messages.waitFor(".state text=You are signed out"));
        QVERIFY(messages.waitForGone("text=The cloud service did not answer"));
        picture("messages-signed-out", narvbox.id());

        QVERIFY(messages.click("#sign-in"));
        QVERIFY(messages.waitFor("[role=tab] text=Shares"));
        QVERIFY(messages.click("[role=tab] text=Shares"));
        QVERIFY(messages.waitFor(".card text=Team"));

        m_journey->cloud.signOut();
        QVERIFY(messages.waitFor(".state text=You are signed out"));
        QVERIFY(messages.waitForGone(".card"));
        QVERIFY(messages.waitForGone("text=No messages yet"));
        QVERIFY(narvbox.exits());
    }
};

NARVBOX_X11_TEST(MessagesJourneysTest)
#include "messages_journeys_test.moc"
