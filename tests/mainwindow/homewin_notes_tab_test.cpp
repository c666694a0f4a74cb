/*
 * Checks the main window's notes tab: that its page is loaded once and afterwards only refreshed,
 * and that its mark as new belongs to a person and goes with the first opening. A local web server
 * and a scripted redirect stand behind the page. The settings, the site's address and the redirect
 * must all be in place before the window opens, and the tests then share that window.
 */
#include "core/helpers/tabs.h"
#include "core/settings/setting.h"
#include "features/home/mine_widget.h"
#include "features/home/notes/note_file_web_view_widget.h"
#include "mainwindow/central_area.h"
#include "mainwindow/navigation/navigation.h"
#include "mainwindow/navigation/navigation_tab.h"
#include "mainwindow/navigation/tab_bar.h"
#include "platform/runtime/product.h"
#include "platform/web/page_host.h"
#include "support/web/local_page.h"
#include "support/web/web_server.h"
#include "window_fixture.h"

namespace {

// Set to 0 before the window opens and removed at the end, so the cloud store does not keep the
// test's value.
const narvbox::Setting<int> hideNoteFileTab(narvbox::Store::Cloud, "HideNoteFileTab");
const narvbox::Setting<bool> noteFileSeen(narvbox::Store::Cloud, "usercenter/%1/NoteFileHaveShowNewIcon");

} // namespace

/// The notes tab of the main window, which the cloud settings offer.
class HomeWinNotesTabTest : public QObject
{
    Q_OBJECT

    WindowFixture m_fixture;
    test::WebServer m_server;
    NarvBoxMainWindow* m_window = nullptr;

    NarvBoxCentralArea* area() const { return m_window->centralArea(); }
    NarvBoxNavigationTab* notesTab() const { return area()->navigation()->tabBar()->tab(Tab::NoteFile); }
    // Loading the page asks for one redirect, so this count tells a load from a mere refresh.
    int redirects() const { return m_fixture.service.calls("redirect").size(); }

private slots:
    void initTestCase()
    {
        qzr::configs::overrideValue("Domains/note", m_server.url("/notes"));
        const QString page = m_server.url("/index.html");
        // The page's address is captured by value, because the handler is called long after
        // initTestCase has returned.
        m_fixture.service.on("redirect", [page](const cloud::Call& call) { call.reply({{"url", page}}); });
        hideNoteFileTab.set(0);
        m_window = m_fixture.open();
        m_window->showWindow(false);
    }

    void cleanupTestCase() { hideNoteFileTab.remove(); }

    void theNotesTabLoadsItsPageAndRefreshesItAtEverySelection()
    {
        QVERIFY(notesTab());
        QVERIFY(area()->page<KNarvBoxNoteFileWebViewWidget>(Tab::NoteFile));
        const int before = redirects();
        area()->switchToTab(Tab::NoteFile);
        QCOMPARE(area()->currentPage(), area()->page<KNarvBoxNoteFileWebViewWidget>(Tab::NoteFile));
        // Waits for the loaded page, since the script below needs a page to run in.
        QVERIFY(test::waitFor([&] {
            return area()->page<KNarvBoxNoteFileWebViewWidget>(Tab::NoteFile)->pageHost()->state()
                   == PageHost::State::Shown;
        }));
        QCOMPARE(redirects(), before + 1);

        test::LocalPage page(area()->page<KNarvBoxNoteFileWebViewWidget>(Tab::NoteFile));
        // Puts a counter into the page and registers its callback with the native side. The
        // expression ends in a promise that gives true once the registration is answered, so no
        // later selection can come before it.
        QVERIFY(page.evaluate("(window.refreshes = 0, bridge.on('reloadNotes', () => ++window.refreshes),"
                              " bridge.nativeObject('narvbox_notefile')"
                              "   .call('narvbox_notefile.setReloadDataCallback', {callbackName: 'reloadNotes'})"
                              "   .then(() => true))")
                    .toBool());
        // Selected again, and selected after another tab: the page is only asked to refresh.
        area()->switchToTab(Tab::NoteFile);
        // Selecting the tab that is already current still refreshes.
        QVERIFY(page.waitUntil("window.refreshes === 1"));
        area()->switchToTab(Tab::RecentFile);
        QCOMPARE(area()->currentPage(), area()->homePage());
        area()->switchToTab(Tab::NoteFile);
        QVERIFY(page.waitUntil("window.refreshes === 2"));
        QCOMPARE(area()->currentPage(), area()->page<KNarvBoxNoteFileWebViewWidget>(Tab::NoteFile));
        // Three selections in all, yet just the first one's redirect: the page was never loaded
        // anew.
        QCOMPARE(redirects(), before + 1);
    }

    void theTabIsNewToEachPersonUntilTheyFirstOpenIt()
    {
        // Clears what an earlier run may have stored, or the tab would not be new after the
        // sign-in.
        noteFileSeen.remove();
        m_fixture.setLogin({});
        // With nobody signed in there is no person to whom the tab could be new.
        QVERIFY(!notesTab()->isNew());
        m_fixture.setLogin(test::ScriptedService::signedInUser());
        QVERIFY(test::waitFor([&] { return notesTab()->isNew(); }));
        QVERIFY(notesTab()->calcRects().dot.isValid());

        // Goes through the tab bar's own click handler, as a person's click would, and the mark
        // must be gone at once.
        area()->navigation()->tabBar()->onTabClicked(Tab::NoteFile);
        QVERIFY(!notesTab()->isNew());
        QVERIFY(noteFileSeen.value());
        m_fixture.setLogin({});
        m_fixture.setLogin(test::ScriptedService::signedInUser());
        // The same person signing in again finds the tab already seen.
        QVERIFY(!notesTab()->isNew());
    }
};

NARVBOX_TEST(HomeWinNotesTabTest)
#include "homewin_notes_tab_test.moc"
