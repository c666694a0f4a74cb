#include "platform/os/desktop_entry.h"
#include "platform/os/paths.h"
#include "support/base/display.h"
#include "support/census/census.h"
#include "support/cloud/cloud.h"
#include "support/program/journey.h"
#include "support/program/narvbox_window.h"
#include "support/program/remote_page.h"
#include "support/program/screen.h"

namespace {

/// How many shared-folder windows are in sight.
int visibleWindows()
{
    const QString found = test::xdotool({"search", "--onlyvisible", "--name", "Narvbox – Shared folders"}).trimmed();
    return found.isEmpty() ? 0 : int(found.count('\n')) + 1;
}

/// The middle of the navigation's "Shared", below "Mine", from the main window's top left corner: past the header
/// (52) and the navigation's margin (16), a tab (55) and the space between tabs (6), half a tab again.
const QPoint kSharedTab(38, 52 + 16 + 55 + 6 + 27);

/// The middle of the question's "Sign In", left of "Cancel", from its bottom right corner: past its margin (24), a
/// button (88) and the space between them (10), half a button again.
const QPoint kSignInFromBottomRight(24 + 88 + 10 + 44, 24 + 15);

bool signedIn(test::Cloud& cloud)
{
    return cloud.ask("getLoginInfo").ok;
}

} // namespace

/// The shared folders asked for from outside, as a desktop shortcut or another program asks, by the real program.
class SignInJourneyTest : public QObject
{
    Q_OBJECT

    std::optional<test::Journey> m_journey;

private slots:
    void initTestCase() { m_journey.emplace(test::Journey::Start::SignedOut); }

    void cleanup() { m_journey->endPrograms(); }

    void signedOutTheRequestSignsInFirstAndThenOpensTheWindow()
    {
        m_journey->cloud.signIn();
        QVERIFY(m_journey->cloud.ask("createLinkFolder", {{"name", "Holiday 季度 & <b>"}}).ok);
        m_journey->cloud.signOut();

        test::NarvboxWindow narvbox({"/options=sharefolder"});
        test::RemotePage page("sharefolder/index.html");
        QVERIFY(page.waitFor(".list-row text=Holiday 季度 & <b>"));
        QCOMPARE(page.count("text=You are signed out"), 0);
        QVERIFY(page.evaluate("document.title").toString().contains("Shared folders"));

        // A second request raises the same window rather than opening another.
        QProcess again;
        again.start(os::paths::program("narvbox"), {"/options=sharefolder"});
        QVERIFY(again.waitForFinished(60'000));
        QCOMPARE(again.exitCode(), 0);
        QCOMPARE(visibleWindows(), 1);
        QVERIFY(page.waitFor(".list-row text=Holiday 季度 & <b>"));

        // Its desktop shortcut opens it again once it is closed.
        QVERIFY(page.click("#desktop-shortcut"));
        QVERIFY(page.waitFor(".toast text=shortcut on the desktop"));
        const QStringList shortcut = test::desktopEntryCommand(os::desktopEntryPath("Shared folders"));
        QVERIFY(!shortcut.isEmpty());
        QVERIFY(page.click("[aria-label=Close]"));
        QTRY_COMPARE_WITH_TIMEOUT(visibleWindows(), 0, 10'000);
        QProcess fromTheDesktop;
        fromTheDesktop.start(shortcut.first(), shortcut.mid(1));
        QVERIFY(fromTheDesktop.waitForFinished(60'000));
        QTRY_COMPARE_WITH_TIMEOUT(visibleWindows(), 1, 30'000);
        test::RemotePage reopened("sharefolder/index.html");
        QVERIFY(reopened.waitFor(".list-row text=Holiday 季度 & <b>"));
        const QStringList warnings = narvbox.warnings();
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
    }

    /// "Shared" in the main window's navigation, signed out: it asks before it signs in, and then shows the folders.
    void signedOutTheNavigationAsksBeforeItSignsIn()
    {
        m_journey->cloud.signIn();
        QVERIFY(m_journey->cloud.ask("createLinkFolder", {{"name", "Family photos"}}).ok);
        m_journey->cloud.signOut();
        test::NarvboxWindow narvbox;
        QVERIFY(narvbox.waitUntilShown());
        const QPoint shared = narvbox.geometry().topLeft() + kSharedTab;

        // Esc declines, as the question's close button does: nothing is signed in, and nothing opens.
        test::clickAt(shared);
        QString question = narvbox.waitForOverlay();
        QVERIFY(!question.isEmpty());
        QStringList faults = test::census::headFaults(question, test::census::Head::Drawn);
        faults += test::census::placementFaults(question);
        faults += test::census::keyFaults(question, true);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        QVERIFY(test::waitFor([&] { return narvbox.waitForOverlay().isEmpty(); }));
        QTest::qWait(1000);
        QVERIFY(!signedIn(m_journey->cloud));
        QCOMPARE(visibleWindows(), 0);

        // Its "Sign In" signs in, and the shared folders come.
        test::clickAt(shared);
        question = narvbox.waitForOverlay();
        QVERIFY(!question.isEmpty());
        const QRect box = test::drawnGeometry(question);
        test::clickAt(box.bottomRight() - kSignInFromBottomRight);
        QTRY_COMPARE_WITH_TIMEOUT(visibleWindows(), 1, 30'000);
        QVERIFY(signedIn(m_journey->cloud));
        test::RemotePage page("sharefolder/index.html");
        QVERIFY(page.waitFor(".list-row text=Family photos"));
    }
};

NARVBOX_X11_TEST(SignInJourneyTest)
#include "sign_in_journey_test.moc"
