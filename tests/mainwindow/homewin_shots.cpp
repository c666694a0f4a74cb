/*
 * Photographs the notes tab of the main window with a page of the test's own. A local web server
 * holds the page, and the scripted service answers "redirect" with its address. The server, the
 * reply and the setting have to be in place before the window opens, since the tab finds its page
 * through them. The picture is then taken from the whole window once the page's text is there and
 * painted.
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
#include "support/base/scaled_shots.h"
#include "support/web/local_page.h"
#include "support/web/web_server.h"
#include "window_fixture.h"

/// The main window on its notes tab. On a real screen, which leaves room for the window at scale 2.
class HomeWinShots : public QObject
{
    Q_OBJECT

    WindowFixture m_fixture;
    test::WebServer m_server;
    const narvbox::Setting<int> m_hideNoteFileTab{narvbox::Store::Cloud, "HideNoteFileTab"};

private slots:
    void notesTab()
    {
        qzr::configs::overrideValue("Domains/note", m_server.url("/notes"));
        m_server.serve("/notes.html", R"(<!doctype html><body style="font: 14px sans-serif; margin: 24px">
            <h2>Shopping</h2><p>Paper, ink, a new notebook.</p><h2>Ideas</h2><p>Sync the reports folder.</p>)");
        const QString page = m_server.url("/notes.html");
        // The handler copies the address, since the fixture that keeps the handler outlives this
        // function's locals.
        m_fixture.service.on("redirect", [page](const cloud::Call& call) { call.reply({{"url", page}}); });
        m_hideNoteFileTab.set(0);
        WindowFixture::forgetGeometry();
        NarvBoxMainWindow* window = m_fixture.open();
        window->showWindow(false);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        NarvBoxCentralArea* area = window->centralArea();
        // As a press of the tab, which clears its mark of a new feature.
        QVERIFY(test::waitFor([&] { return area->navigation()->tabBar()->tab(Tab::NoteFile)->isNew(); }));
        area->navigation()->tabBar()->onTabClicked(Tab::NoteFile);
        // The page is fetched after the click on its tab, and its host then tells when loading has
        // ended.
        KNarvBoxNoteFileWebViewWidget* notes = area->page<KNarvBoxNoteFileWebViewWidget>(Tab::NoteFile);
        QVERIFY(test::waitFor([&] { return notes->pageHost()->state() == PageHost::State::Shown; }));
        test::LocalPage driver(notes);
        // The host's state says nothing of the content, so the text and its paint are waited for
        // as well; a grab takes just what is drawn at that moment.
        QVERIFY(driver.waitFor("text=Shopping"));
        QVERIFY(driver.waitForPaint());
        test::scaledShot(window->grab(), "mainwindow-notes");
        m_hideNoteFileTab.remove();
    }

    void atScaleTwo() { QVERIFY(test::shootAtScaleTwo("homewin_shots")); }
};

NARVBOX_X11_TEST(HomeWinShots)
#include "homewin_shots.moc"
