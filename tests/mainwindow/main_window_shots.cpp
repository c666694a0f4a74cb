/*
 * Takes the pictures of the main window, of its default page and of a navigation tab in its
 * states. The window comes from the shared fixture, while the page and the sheet of tabs are built
 * apart from it. Each picture of a window waits until that window is exposed, since a grab before
 * then could miss its final layout.
 */
#include "core/helpers/tabs.h"
#include "mainwindow/central_area.h"
#include "mainwindow/default_page.h"
#include "mainwindow/navigation/navigation_tab.h"
#include "routers/message_router.h"
#include "support/base/scaled_shots.h"
#include "uikit/draw/draw_helper.h"
#include "uikit/state_sheet.h"
#include "window_fixture.h"

#include <QTimer>

namespace {

/// A page as a tab's page stack holds it.
void pageShot(QWidget* page, const QString& name)
{
    // The page has no parent here, so it is shown as a window of its own, at the size given in
    // scaled pixels.
    page->resize(px(836, 528));
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page));
    test::scaledShot(page->grab(), name);
}

} // namespace

class MainWindowShots : public QObject
{
    Q_OBJECT

    WindowFixture m_fixture;

private slots:
    void mainWindow()
    {
        NarvBoxMainWindow* window = m_fixture.open();
        window->showWindow(false);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // It opens on the messages; the picture is of the home page.
        window->setCurrentTab(Tab::RecentFile, "test", {});
        // The switch has to be done by the time the call returns; nothing is waited for before the
        // picture.
        QCOMPARE(window->centralArea()->currentTab(), Tab::RecentFile);
        test::scaledShot(window->grab(), "mainwindow-home");

        // News on the home tab shows as a dot.
        emit NarvBoxMessageRouter::instance()->sigMineUnreadCount(3, 0);
        test::scaledShot(window->grab(), "mainwindow-home-unread");
    }

    void pages()
    {
        NarvBoxDefaultWidget defaultPage;
        pageShot(&defaultPage, "mainwindow-default-page");
    }

    void controlStates()
    {
        using test::Look;
        // Each look is a column of the sheet's states, and each row below is one kind of tab.
        test::StateSheet sheet({Look::Normal, Look::Hover, Look::Focus});
        const auto tab = [](bool selected, quint64 unread) {
            // The builder is handed to the sheet and runs after the outer call has returned, so it
            // copies the two arguments. The new tab belongs to the parent that it is given.
            return [=](QWidget* parent) {
                auto* tab = new NarvBoxNavigationTab(
                    Tab::RecentFile, NarvBoxNavigationTab::tr("Home"),
                    PyraLiteUi::KDrawHelper::loadIcon("narvbox_mine;;narvbox_mine_select"), parent);
                tab->setFixedWidth(px(52));
                tab->setSelected(selected);
                tab->setUnreadCount(unread);
                return tab;
            };
        };
        sheet.addRow("Tab", tab(false, 0));
        sheet.addRow("Selected tab", tab(true, 0));
        sheet.addRow("Tab with news", tab(false, 4));
        test::scaledShot(sheet.sheet(), "mainwindow-control-states");
    }

    void atScaleTwo() { QVERIFY(test::shootAtScaleTwo("main_window_shots")); }
};

NARVBOX_X11_TEST(MainWindowShots)
#include "main_window_shots.moc"
