#include "cloudclient/message_router.h"
#include "core/helpers/tabs.h"
#include "mainwindow/central_area.h"
#include "mainwindow/default_page.h"
#include "mainwindow/guides/desktop_sync_empty_page.h"
#include "mainwindow/guides/loading_page.h"
#include "mainwindow/guides/radar_switch_guide.h"
#include "uikit/scaled_shots.h"
#include "window_fixture.h"

#include <QTimer>

namespace {

/// A page as a tab's page stack holds it.
void pageShot(QWidget* page, const QString& name)
{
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
        QCOMPARE(window->centralArea()->currentTab(), int(Tab::RecentFile));
        test::scaledShot(window->grab(), "mainwindow-home");

        // News on the home tab shows as a dot.
        emit NarvBoxMessageRouter::instance()->sigMineUnreadCount(3, 0);
        test::scaledShot(window->grab(), "mainwindow-home-unread");
    }

    void pages()
    {
        NarvBoxDefaultWidget defaultPage;
        pageShot(&defaultPage, "mainwindow-default-page");
        NarvBoxDesktopSyncEmptyGuideWidget emptyDesktop;
        pageShot(&emptyDesktop, "mainwindow-desktop-empty");
        NarvBoxDocMsgLoadingWidget loading(nullptr, -1);
        pageShot(&loading, "mainwindow-loading");
        NarvBoxFileRadarSwitchGuideWidget radarGuide;
        pageShot(&radarGuide, "mainwindow-radar-switch-guide");
    }

    void atScaleTwo() { QVERIFY(test::shootAtScaleTwo("main_window_shots")); }
};

NARVBOX_X11_TEST(MainWindowShots)
#include "main_window_shots.moc"
