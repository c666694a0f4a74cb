/*
 * Plays the cache migration dialog from both ends: tests click its page as the user would and push
 * move states as the service would. They then check the page's text, the usage events and the
 * event numbers sent back to the service. One dialog is kept in m_dialog for the whole class;
 * closing it hides it, and show() brings it back with new parameters and attaches a new page
 * helper. The service's calls add up across tests, so a test notes their number before it acts and
 * compares with that.
 */
#include "features/settings/cache_locator_page.h"
#include "features/settings/cache_migrate_dialog.h"
#include "features/settings/cache_migrate_page.h"
#include "support/base/display.h"
#include "support/base/runner.h"
#include "support/client/client.h"
#include "support/desktop/fake_desktop.h"
#include "support/web/local_page.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// An empty object becomes "e30=", which is valid base64 of valid JSON and so differs from an empty
// text.
QString paramsText(const QJsonObject& params)
{
    return QString::fromLatin1(QJsonDocument(params).toJson(QJsonDocument::Compact).toBase64());
}

// The push is a map of strings, so the byte counts travel as decimal text. In the tests below,
// state "0" is a move under way, "1" a finished one and "2" a failed one; the defaults serve
// states that have no progress or reason to tell.
QMap<QString, QString> movePush(const QString& state, qint64 copied = 0, qint64 total = 0, const QString& reason = {})
{
    return {{"type", "notifyCloudCacheMigrateStateChange"},
            {"cloudCacheMigrateState", state},
            {"copiedBytes", QString::number(copied)},
            {"totalBytes", QString::number(total)},
            {"reason", reason}};
}

} // namespace

class CacheMigrateTest : public QObject
{
    Q_OBJECT

    test::Client m_client;
    // Set by showFor and kept from test to test, since closing the dialog does not destroy it.
    QPointer<NarvboxCacheMigrateDialog> m_dialog;
    // Optional because it can be made only once there is a dialog to attach to. show() replaces it
    // each time.
    std::optional<test::LocalPage> m_page;

    /// The dialog as the command line shows it, with its page ready.
    [[nodiscard]] bool show(const QJsonObject& params = {{"source", "homepage"}, {"reason", "disk"}})
    {
        NarvboxCacheMigrateDialog::showFor(m_dialog, paramsText(params));
        m_page.emplace(m_dialog);
        // Which button the page offers depends on the state it opens in, so any one of the three
        // counts as ready.
        return test::waitFor([&] { return m_dialog->isVisible(); }) && m_page->waitFor("#later, #finish, #hide");
    }
    // Reads m_dialog without a null check: call it only after the dialog has been made.
    [[nodiscard]] bool hides() const
    {
        return test::waitFor([&] { return !m_dialog->isVisible(); });
    }
    /// The dialog events that reached the service so far.
    QList<int> dialogEvents() const
    {
        QList<int> events;
        for (const cloud::Call& call : m_client.service.calls("submitCloudCacheMigrateDlgEvent"))
            events << call.argument<narv::drel::SubmitCloudCacheMigrateDlgEventArg>()->dlgEvent;
        return events;
    }

private slots:
    void initTestCase()
    {
        m_client.signIn();
        // Holds for the whole class, so a test that scripts another answer has to put this one
        // back.
        m_client.service.replyTo("submitCloudCacheMigrateDlgEvent");
    }

    // Runs after each test, failed ones too, so the next starts with the dialog hidden. m_dialog
    // is still null if no test got as far as making it.
    void cleanup()
    {
        if (m_dialog)
            m_dialog->close();
        QVERIFY(!m_dialog || hides());
    }

    void theFirstCommandLeavesTheShowingToThePage()
    {
        const test::UsageEvents usage;
        NarvboxCacheMigrateDialog::showFor(m_dialog, paramsText({{"source", "homepage"}, {"reason", "disk"}}));
        // Checked before the event loop runs: showFor has returned, but the page has not yet had a
        // chance to show the dialog.
        QVERIFY(!m_dialog->isVisible());
        QVERIFY(test::waitFor([&] { return m_dialog->isVisible(); }));
        QCOMPARE(usage.events("cloud_drive_migration_show").size(), 1);
        // The event's content comes from the source parameter and its hit from reason.
        QCOMPARE(usage.events("cloud_drive_migration_show").first().value("content"), "homepage");
        QCOMPARE(usage.events("cloud_drive_migration_show").first().value("hit"), "disk");

        // A second command while it shows only brings it to the front.
        NarvboxCacheMigrateDialog::showFor(m_dialog, paramsText({{"migrateFinished", true}}));
        // The second command's parameters were dropped: had they been taken, migrateFinished would
        // now be true.
        QVERIFY(!m_dialog->jsObject()->migrateFinished());
    }

    void startingFollowsTheMoveToItsEnd()
    {
        QVERIFY(show());
        QVERIFY(m_page->click("#start"));
        // value() with index -1 gives 0 while the list is still empty, where last() would assert.
        // The comparison is retried until the 3 that #start sends has arrived.
        QTRY_COMPARE(dialogEvents().value(dialogEvents().size() - 1), 3);
        QVERIFY(m_page->waitFor("text=Moving your cloud files"));
        QVERIFY(m_dialog->isVisible());

        // The page counts in units of 1024 bytes: 1024 of 4096 bytes reads as 1 KB of 4 KB.
        m_client.push(&KDrelEventObject::signal_notifyActionsMapDefault, movePush("0", 1024, 4096));
        QVERIFY(m_page->waitFor("text=1 KB of 4 KB copied"));
        m_client.push(&KDrelEventObject::signal_notifyActionsMapDefault, movePush("1", 4096, 4096));
        QVERIFY(m_page->waitFor("text=Your cloud files are in their new place"));

        test::FakeDesktop desktop;
        QVERIFY(QDir().mkpath(test::ScriptedService::signedInUser().cloudFileRoot));
        QVERIFY(m_page->click("#open-folder"));
        QCOMPARE(desktop.next(), test::ScriptedService::signedInUser().cloudFileRoot);
        // Counted after the start's event has arrived, so #finish must add exactly one.
        const int sent = dialogEvents().size();
        QVERIFY(m_page->click("#finish"));
        QVERIFY(hides());
        // Wait for the number first: until the new event arrives, last() is still the 3 from the
        // start.
        QTRY_COMPARE(dialogEvents().size(), sent + 1);
        QCOMPARE(dialogEvents().last(), 0);
    }

    void aStartThatTheServiceRefusesIsSaidOnThePage()
    {
        // Replaces the reply set in initTestCase with a failure, whose text the page has to show
        // as it is.
        m_client.service.on("submitCloudCacheMigrateDlgEvent",
                            [](const cloud::Call& call) { call.fail("No move of the cache is waiting."); });
        QVERIFY(show({{"migrateFinished", false}}));
        QVERIFY(m_page->click("#start"));
        QVERIFY(m_page->waitFor("text=No move of the cache is waiting."));
        QVERIFY(m_page->waitFor("text=Try again"));
        // Must come before the second click, or the retry through the same #start button would be
        // refused as well. It also restores the reply for the later tests.
        m_client.service.replyTo("submitCloudCacheMigrateDlgEvent");

        // A move that fails later, such as on a full disk, is said in the same way.
        QVERIFY(m_page->click("#start"));
        QVERIFY(m_page->waitFor("text=Moving your cloud files"));
        m_client.push(&KDrelEventObject::signal_notifyActionsMapDefault,
                      movePush("2", 0, 0, "There is not enough room at /media/usb for the cache."));
        QVERIFY(m_page->waitFor("text=There is not enough room at /media/usb for the cache."));
    }

    void decisionsReachTheServiceAndEscapeTellsNobody()
    {
        // Pairs each button with the number it sends: 1 for later, 2 for skip. Both also hide the
        // dialog, so each round shows it anew.
        const struct
        {
            QString button;
            int event;
        } decisions[] = {{"#later", 1}, {"#skip", 2}};
        for (const auto& [button, event] : decisions) {
            QVERIFY(show({{"migrateFinished", false}}));
            const int sent = dialogEvents().size();
            QVERIFY(m_page->click(button));
            QVERIFY(hides());
            QTRY_COMPARE(dialogEvents().size(), sent + 1);
            QCOMPARE(dialogEvents().last(), event);
        }

        // Covers everything below: Escape sends nothing, #start sends one event and #hide sends
        // nothing, which makes sent + 1.
        const int sent = dialogEvents().size();
        QVERIFY(show({{"migrateFinished", false}}));
        m_page->press(Qt::Key_Escape);
        QVERIFY(hides());
        QVERIFY(show({{"migrateFinished", false}}));
        QVERIFY(m_page->click("#start"));
        QVERIFY(m_page->click("#hide"));
        QVERIFY(hides());
        // An unwanted event could still be on its way, and a comparison made at once would miss
        // it.
        m_client.settle();
        QCOMPARE(dialogEvents().size(), sent + 1);
    }

    void aFinishedMoveShowsAMomentLaterAndIsCountedOncePerSignIn()
    {
        const test::UsageEvents usage;
        // Counts afresh at each call, so it can be asked again after more showings.
        const auto completions = [&] {
            return std::ranges::count_if(usage.events("cloud_drive_migration_show"), [](const QVariantMap& event) {
                return event.value("content") == "completion";
            });
        };
        for (int round = 0; round < 2; ++round) {
            NarvboxCacheMigrateDialog::showFor(m_dialog, paramsText({{"migrateFinished", true}, {"source", "tray"}}));
            // A finished move is shown with a delay, so the dialog must still be hidden after half
            // a second and appear later.
            QTest::qWait(500);
            QVERIFY(!m_dialog->isVisible());
            QVERIFY(test::waitFor([&] { return m_dialog->isVisible(); }));
            m_dialog->close();
            QVERIFY(hides());
        }
        QCOMPARE(completions(), 1);

        // The third showing under the same sign-in adds nothing to the count of 1. Signing out
        // hides the dialog, and the first showing after the new sign-in makes it 2.
        NarvboxCacheMigrateDialog::showFor(m_dialog, paramsText({{"migrateFinished", true}}));
        QVERIFY(test::waitFor([&] { return m_dialog->isVisible(); }));
        m_client.signOut();
        QVERIFY(hides());
        m_client.signIn();
        NarvboxCacheMigrateDialog::showFor(m_dialog, paramsText({{"migrateFinished", true}}));
        QVERIFY(test::waitFor([&] { return m_dialog->isVisible(); }));
        QCOMPARE(completions(), 2);
    }

    // Three ways to be useless: no text at all, text that does not decode, and a valid object with
    // nothing in it. None may bring up the dialog, even after the event loop has run for a while.
    void badParametersAreIgnored()
    {
        NarvboxCacheMigrateDialog::showFor(m_dialog, {});
        NarvboxCacheMigrateDialog::showFor(m_dialog, "not base64 json");
        NarvboxCacheMigrateDialog::showFor(m_dialog, paramsText({}));
        QTest::qWait(200);
        QVERIFY(!m_dialog->isVisible());
    }
};

NARVBOX_X11_TEST(CacheMigrateTest)
#include "cache_migrate_test.moc"
