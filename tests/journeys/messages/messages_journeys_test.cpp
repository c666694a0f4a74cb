#include "support/base/display.h"
#include "support/base/files.h"
#include "support/base/profile.h"
#include "support/base/shots.h"
#include "support/cloud/cloud.h"
#include "support/program/narvbox_window.h"
#include "support/program/remote_page.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString kPage = "msgchannel/dist/index.html";

} // namespace

/// The Messages tab as a person meets it, through the real program and service: what happens shows there as it
/// happens, once, and truly.
class MessagesJourneysTest : public QObject
{
    Q_OBJECT

    std::optional<test::Cloud> m_cloud;

    /// The unread messages that the store holds of the category \a category.
    int unreadIn(const QString& category)
    {
        const auto answer = m_cloud->ask("getUnreadMsgListFromTargetServer", {{"size", "500"}, {"urlType", "71"}});
        if (!answer.ok)
            return -1;
        const QJsonArray messages =
            QJsonDocument::fromJson(QByteArray::fromStdString(answer.resultMap.at("response")))["messages"].toArray();
        return int(std::count_if(messages.begin(), messages.end(),
                                 [&](const QJsonValue& message) { return message["category"] == category; }));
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
    void init()
    {
        m_cloud.emplace();
        m_cloud->signIn();
    }

    void cleanup()
    {
        test::killProcesses("bin/narvbox ");
        test::killProcesses("QtWebEngineProcess");
        m_cloud->reset();
        m_cloud.reset();
    }

    // The drive fills while the tab is open, and no notice of the drive was there when its page loaded.
    void aMessageOfAKindNotSeenBeforeShowsAndCountsAtOnce()
    {
        m_cloud->setQuota(10'000);
        test::NarvboxWindow narvbox({"/tab=MsgChannel"});
        QVERIFY(narvbox.waitUntilShown());
        test::RemotePage messages(kPage);
        QVERIFY(messages.waitFor("[role=tab] text=Shares"));
        QVERIFY(messages.waitForGone("[role=tab] text=System"));

        m_cloud->upload("big.bin", test::noise(9'000));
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
        m_cloud->setQuota(1'000);
        test::writeFile("Films/film.bin", test::noise(5'000));
        QVERIFY(m_cloud->ask("addSyncFolder", {{"localPath", test::homePath("Films")}, {"callFrom", "test"}}).ok);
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

    // Signed out, the tab says so and signs in; a sign-out while it is open empties it of the account.
    void signedOutTheTabOffersToSignIn()
    {
        m_cloud->upload("a.txt", "a");
        QVERIFY(m_cloud->ask("createLinkFolder", {{"name", "Team"}}).ok);
        m_cloud->signOut();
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

        m_cloud->signOut();
        QVERIFY(messages.waitFor(".state text=You are signed out"));
        QVERIFY(messages.waitForGone(".card"));
        QVERIFY(messages.waitForGone("text=No messages yet"));
        QVERIFY(narvbox.exits());
    }
};

NARVBOX_X11_TEST(MessagesJourneysTest)
#include "messages_journeys_test.moc"
