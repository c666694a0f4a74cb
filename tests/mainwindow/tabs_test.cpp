/*
 * Checks the main window's tabs: which are offered, what a request, a click, a key or a screen
 * reader does to them, and how they show unread news. The tests work on one window, opened once,
 * and build on its state: the first finds the tab that the window opens on and then moves to home,
 * and tests that leave home go back to it. Clicks pass from a tab to the tab bar, the navigation
 * and the central area, so the tests watch signals at more than one of these levels. Requests for
 * a window of their own go through the message router instead.
 */
#include "core/helpers/tabs.h"
#include "core/nc_hit_test_event.h"
#include "features/folders/sharefolder/share_folder_widget.h"
#include "features/home/mine_widget.h"
#include "mainwindow/central_area.h"
#include "mainwindow/header_bar.h"
#include "mainwindow/navigation/navigation.h"
#include "mainwindow/navigation/navigation_tab.h"
#include "mainwindow/navigation/tab_bar.h"
#include "platform/ui/lite_style.h"
#include "routers/message_router.h"
#include "uikit/dialogs/common_msgbox.h"
#include "window_fixture.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>

/// The tabs of the main window and the pages that they show.
class TabsTest : public QObject
{
    Q_OBJECT

    WindowFixture m_fixture;
    // Set by initTestCase() and used by the helpers below, which can't be called before it.
    NarvBoxMainWindow* m_window = nullptr;

    NarvBoxNavigationTabBar* tabBar() const { return m_window->centralArea()->navigation()->tabBar(); }
    NarvBoxNavigationTab* tab(Tab id) const { return tabBar()->tab(id); }

private slots:
    // Runs once before the first test, so later tests get the window as the one before left it.
    void initTestCase()
    {
        m_window = m_fixture.open();
        m_window->showWindow(false);
    }

    // Usage is cleared for each test and each row of data, while the window and the service's list
    // of calls carry on.
    void init() { m_fixture.usage.clear(); }

    void theWindowOpensOnTheMessagesTab()
    {
        NarvBoxCentralArea* area = m_window->centralArea();
        // This holds just for a window in which no tab has been chosen yet, so the test has to
        // stay the first one; Qt Test runs the slots in the order of their declaration.
        QCOMPARE(area->currentTab(), Tab::MsgChannel);
        QCOMPARE(area->currentPage(), area->page(Tab::MsgChannel));
        QVERIFY(tab(Tab::MsgChannel)->isSelected());
        // What has no page yet is not offered.
        QCOMPARE(tabBar()->tabIds(), QList<Tab>({Tab::RecentFile, Tab::FileTransfer, Tab::MsgChannel, Tab::Share,
                                                 Tab::CloudMgr, Tab::AssistantSettings}));
        // Each is named in words, not by the key of its source text.
        QStringList names;
        for (Tab id : tabBar()->tabIds())
            names << tab(id)->text();
        QCOMPARE(names, QStringList({"Home", "Transfers", "Messages", "Shared", "Cloud", ""}));
        QCOMPARE(tab(Tab::AssistantSettings)->accessibleName(), "Settings");
        // The other tests start at home.
        m_window->setCurrentTab(Tab::RecentFile, "test", {});
        QCOMPARE(area->currentPage(), area->homePage());
    }

    void onlyTheHeadersOwnBackgroundIsTheCaption()
    {
        // Asks a widget what it is at the point (1, 1). The handler writes its answer into the
        // event, and sendEvent returns after it is handled, so the result can be read at once.
        const auto hitTest = [](QWidget* widget) {
            KNarvBoxNcHitTestEvent event({1, 1}, nullptr);
            QCoreApplication::sendEvent(widget, &event);
            return event.result;
        };
        NarvBoxHeaderBar* header = m_window->headerBar();
        QCOMPARE(hitTest(header), KNarvBoxNcHitTestEvent::Caption);
        // The search goes down through all levels, so a widget nested within another in the header
        // is asked as well.
        for (QWidget* child : header->findChildren<QWidget*>())
            QCOMPARE(hitTest(child), KNarvBoxNcHitTestEvent::Client);
        QCOMPARE(hitTest(m_window->centralArea()), KNarvBoxNcHitTestEvent::Client);
    }

    // The second column tells whether the request leaves the tabs and goes to a window of its own.
    // The last row is a number that the tests take for no tab: it opens nothing and leaves home
    // selected.
    void tabRequestsGoToTheirTabOrTheirOwnWindow_data()
    {
        QTest::addColumn<Tab>("tabId");
        QTest::addColumn<bool>("ownWindow");
        QTest::newRow("home") << Tab::RecentFile << false;
        QTest::newRow("file radar") << Tab::FileRadar << true;
        QTest::newRow("desktop sync") << Tab::DesktopSync << true;
        QTest::newRow("team files") << Tab::TeamFile << true;
        QTest::newRow("shared folders") << Tab::Share << true;
        QTest::newRow("transfers") << Tab::FileTransfer << false;
        QTest::newRow("messages") << Tab::MsgChannel << false;
        QTest::newRow("cloud manager") << Tab::CloudMgr << false;
        QTest::newRow("settings") << Tab::AssistantSettings << false;
        QTest::newRow("unknown") << Tab(42) << false;
    }

    void tabRequestsGoToTheirTabOrTheirOwnWindow()
    {
        QFETCH(Tab, tabId);
        QFETCH(bool, ownWindow);
        QSignalSpy windows(NarvBoxMessageRouter::instance(), &NarvBoxMessageRouter::sigDelayShowAppDlg);
        QSignalSpy reclicks(m_window->centralArea()->navigation(), &NarvBoxNavigation::navigationTabReClicked);
        // Each row starts on home. File radar, for one, gives one request for a window and one
        // click on home again, and home stays current. Home itself gives no window but counts as
        // clicked again, while transfers gives neither and becomes the current tab.
        m_window->setCurrentTab(tabId, "test", {{"showsetting", "1"}});
        QCOMPARE(windows.size(), ownWindow ? 1 : 0);
        // The arguments of the request have to reach the router unchanged, with its source and its
        // extra values.
        if (ownWindow)
            QCOMPARE(windows.first(),
                     QVariantList({QVariant::fromValue(tabId), "test", QVariantMap({{"showsetting", "1"}})}));
        // A window of its own brings the home tab back to sight; the shared folders leave the tabs alone.
        const bool homeAgain = tabId == Tab::RecentFile || (ownWindow && tabId != Tab::Share);
        QCOMPARE(reclicks.size(), homeAgain ? 1 : 0);
        const bool ownTab = tabId == Tab::FileTransfer || tabId == Tab::MsgChannel || tabId == Tab::CloudMgr
                            || tabId == Tab::AssistantSettings;
        QCOMPARE(m_window->centralArea()->currentTab(), ownTab ? tabId : Tab::RecentFile);
        // Back to home, since the next row counts on starting there.
        m_window->setCurrentTab(Tab::RecentFile, "test", {});
    }

    void shareIsAButtonThatAsksForTheSignIn()
    {
        NarvBoxNavigationTab* share = tab(Tab::Share);
        // Watches for a change of tab during the whole test; the count at the end has to be zero.
        QSignalSpy changes(tabBar(), &NarvBoxNavigationTabBar::tabChanged);
        const qsizetype entries = m_fixture.usage.events("cloud_drelsharefolder_entry").size();

        // An empty user means signed out.
        m_fixture.setLogin({});
        const qsizetype prompts = m_fixture.service.calls("login").size();
        // Press and release are sent apart because the selection lasts just as long as the button
        // is held.
        QTest::mousePress(share, Qt::LeftButton);
        QVERIFY(share->isSelected());
        QTest::mouseRelease(share, Qt::LeftButton);
        QVERIFY(!share->isSelected());
        m_fixture.settle();
        // It asks first, and signs in only once the person agrees.
        QCOMPARE(m_fixture.service.calls("login").size(), prompts);
        QAbstractButton* signIn = nullptr;
        // The question is a top-level window of its own, so it is looked for among those that are
        // visible.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (qobject_cast<NarvBoxCommonMsgbox*>(window) && window->isVisible())
                signIn = window->findChild<QAbstractButton*>("ok");
        }
        QVERIFY(signIn);
        QTest::mouseClick(signIn, Qt::LeftButton);
        m_fixture.settle();
        QCOMPARE(m_fixture.service.calls("login").size(), prompts + 1);

        m_fixture.setLogin(test::ScriptedService::signedInUser());
        // The left click opens the folders. Neither click may ask for the sign-in again, now that
        // there is a user.
        QTest::mouseClick(share, Qt::LeftButton);
        QTest::mouseClick(share, Qt::RightButton);
        m_fixture.settle();
        QCOMPARE(m_fixture.service.calls("login").size(), prompts + 1);
        // Signed in, the shared folders open in a window of their own.
        const QWidgetList windows = QApplication::topLevelWidgets();
        const auto shareWindow = std::find_if(windows.begin(), windows.end(),
                                              [](QWidget* widget) { return qobject_cast<ShareFolderWidget*>(widget); });
        QVERIFY(shareWindow != windows.end() && (*shareWindow)->isVisible());
        m_window->openShareFolder(false);

        // Two entries in total are expected from the presses on the tab and the direct call above.
        QCOMPARE(m_fixture.usage.events("cloud_drelsharefolder_entry").size(), entries + 2);
        QCOMPARE(m_window->centralArea()->currentTab(), Tab::RecentFile);
        QVERIFY(tab(Tab::RecentFile)->isSelected());
        QCOMPARE(changes.size(), 0);
    }

    void theKeyboardWorksTheTabsAsTheMouseDoes()
    {
        QSignalSpy triggers(tabBar(), &NarvBoxNavigationTabBar::tabTriggered);
        QSignalSpy reclicks(tabBar(), &NarvBoxNavigationTabBar::tabReClicked);
        // Space on Share triggers it, Return on the tab already selected counts as a click again,
        // and a letter does nothing. That makes one signal of each kind.
        QTest::keyClick(tab(Tab::Share), Qt::Key_Space);
        QTest::keyClick(tab(Tab::RecentFile), Qt::Key_Return);
        QTest::keyClick(tab(Tab::RecentFile), Qt::Key_A);
        QCOMPARE(triggers.size(), 1);
        QCOMPARE(triggers.first().first().value<Tab>(), Tab::Share);
        QCOMPARE(reclicks.size(), 1);
        // The key leaves Share unselected, as a released mouse button does.
        QVERIFY(!tab(Tab::Share)->isSelected());
    }

    void signingOutClearsTheCountsButNotThePoints()
    {
        QSignalSpy counts(m_window, &NarvBoxMainWindowBase::sigMsgCountChanged);
        // The first number is the count, the second the point. Both go to the home tab and on to
        // the window's own signal.
        emit NarvBoxMessageRouter::instance()->sigMineUnreadCount(5, 2);
        QCOMPARE(tab(Tab::RecentFile)->unreadCount(), 5u);
        QCOMPARE(tab(Tab::RecentFile)->unreadPoint(), 2u);
        QCOMPARE(counts.last(), QVariantList({QVariant::fromValue(Tab::RecentFile), 5, 2}));

        m_fixture.setLogin({});
        // The count falls to 0 some time after the sign-out, so it is waited for; the point keeps
        // its 2.
        QVERIFY(test::waitFor([&] { return tab(Tab::RecentFile)->unreadCount() == 0; }));
        QCOMPARE(tab(Tab::RecentFile)->unreadPoint(), 2u);
        m_fixture.setLogin(test::ScriptedService::signedInUser());

        // Told twice, the same count is passed on twice.
        counts.clear();
        m_window->centralArea()->navigation()->setUnreadCount(Tab::Share, 3);
        m_window->centralArea()->navigation()->setUnreadCount(Tab::Share, 3);
        QCOMPARE(counts.size(), 2);
        m_window->centralArea()->navigation()->setUnreadCount(Tab::MsgChannel, 3);
        QCOMPARE(counts.size(), 3);
        // Later tests read the name of the messages tab, which includes its count.
        m_window->centralArea()->navigation()->setUnreadCount(Tab::MsgChannel, 0);
    }

    // The rows show the limits of the badge: 99 is written out, 100 becomes "99+", and 0 has no
    // badge. The messages tab shows a point as a dot. The home tab does the reverse: a count gives
    // it a dot, and a point alone gives it nothing.
    void theMessageTabShowsItsCountAndTheOthersADot_data()
    {
        QTest::addColumn<Tab>("tabId");
        QTest::addColumn<quint64>("count");
        QTest::addColumn<quint64>("point");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<bool>("dot");
        QTest::newRow("nothing") << Tab::MsgChannel << quint64(0) << quint64(0) << "" << false;
        QTest::newRow("one") << Tab::MsgChannel << quint64(1) << quint64(0) << "1" << false;
        QTest::newRow("ninety-nine") << Tab::MsgChannel << quint64(99) << quint64(0) << "99" << false;
        QTest::newRow("a hundred") << Tab::MsgChannel << quint64(100) << quint64(0) << "99+" << false;
        QTest::newRow("only a point") << Tab::MsgChannel << quint64(0) << quint64(4) << "" << true;
        QTest::newRow("home with a count") << Tab::RecentFile << quint64(12) << quint64(0) << "" << true;
        QTest::newRow("home with a point") << Tab::RecentFile << quint64(0) << quint64(3) << "" << false;
    }

    void theMessageTabShowsItsCountAndTheOthersADot()
    {
        QFETCH(Tab, tabId);
        QFETCH(quint64, count);
        QFETCH(quint64, point);
        QFETCH(QString, badge);
        QFETCH(bool, dot);
        // The column is declared before the tab, so the tab is destroyed first and leaves its
        // parent. The other way round, the parent would delete a widget that lives on the stack.
        QWidget column;
        column.resize(px(52, 55));
        NarvBoxNavigationTab tab(tabId, "Message", {}, &column);
        tab.resize(column.size());
        tab.setUnreadCount(count);
        tab.setUnreadPoint(point);
        // The rectangles are worked out without painting; an invalid one means that the part is
        // not shown.
        const NarvBoxNavigationTab::Rects rects = tab.calcRects();
        QCOMPARE(rects.badge.isValid() ? tab.badgeText() : QString(), badge);
        QCOMPARE(rects.dot.isValid(), dot);
        if (rects.badge.isValid()) {
            // The widest text, "99+", has to keep within 28 of the tab's 52 scaled pixels.
            QVERIFY(rects.badge.width() <= px(28));
            QCOMPARE(rects.badge.height(), px(16));
            QVERIFY(tab.rect().contains(rects.badge));
        }
    }

    void aDoubleClickReachesTheMessagesOnlyOnceTheirTabIsSelected()
    {
        const auto doubleClicks = [this] { return m_fixture.usage.events("narvbox_mainbox_doubleclick").size(); };
        // What Qt makes of a person's double click: a press and its release, then the second press as the double
        // click, and its release.
        const auto doubleClickOnMessages = [this] {
            NarvBoxNavigationTab* messages = tab(Tab::MsgChannel);
            const QPoint centre = messages->rect().center();
            QTest::mousePress(messages, Qt::LeftButton, {}, centre);
            QTest::mouseRelease(messages, Qt::LeftButton, {}, centre, 80);
            QMouseEvent second(QEvent::MouseButtonDblClick, centre, messages->mapToGlobal(centre), Qt::LeftButton,
                               Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(messages, &second);
            QTest::mouseRelease(messages, Qt::LeftButton, {}, centre);
            // Leaves time for a report that is sent late, so that the counts read afterwards are
            // final.
            QTest::qWait(100);
        };
        m_window->setCurrentTab(Tab::RecentFile, "test", {});
        // The pause keeps earlier clicks from being taken together with the first press below.
        QTest::qWait(400);
        const qsizetype before = doubleClicks();
        // From another tab, the first press selects the messages, and the rest of the double click is that click's.
        doubleClickOnMessages();
        QCOMPARE(m_window->centralArea()->currentTab(), Tab::MsgChannel);
        QCOMPARE(doubleClicks(), before);

        // With the 100 ms at the end of the double click this makes 400 ms, so the next press
        // starts a new one.
        QTest::qWait(300);
        doubleClickOnMessages();
        // The messages were selected before the first press this time, so the double click is
        // theirs and is reported once.
        QCOMPARE(doubleClicks(), before + 1);
        QCOMPARE(m_fixture.usage.events("narvbox_mainbox_doubleclick").last().value("target"), "msgchannel");

        m_window->setCurrentTab(Tab::RecentFile, "test", {});
    }

    void eachVisitOfTheMessagesIsReportedOnce()
    {
        NarvBoxNavigationTab* messages = tab(Tab::MsgChannel);
        QTest::mouseClick(messages, Qt::LeftButton);
        // init() has cleared the usage, so the one event is from the click above.
        QCOMPARE(m_fixture.usage.events("narvbox_mainbox_msgchannel_click").size(), 1);
        QVERIFY(m_fixture.usage.last("narvbox_mainbox_msgchannel_click").contains("_user_type"));
        // A second press on the tab in sight is no new visit.
        QTest::mouseClick(messages, Qt::LeftButton);
        QCOMPARE(m_fixture.usage.events("narvbox_mainbox_msgchannel_click").size(), 1);
        // Leaving the messages for home must not be reported as a visit either.
        m_window->setCurrentTab(Tab::RecentFile, "test", {});
        QCOMPARE(m_fixture.usage.events("narvbox_mainbox_msgchannel_click").size(), 1);
    }

    void aScreenReaderSeesNamedPageTabsAndPressesThem()
    {
        QCOMPARE(QAccessible::queryAccessibleInterface(tabBar())->role(), QAccessible::PageTabList);
        NarvBoxNavigationTab* messages = tab(Tab::MsgChannel);
        QAccessibleInterface* item = QAccessible::queryAccessibleInterface(messages);
        QCOMPARE(item->role(), QAccessible::PageTab);
        m_window->centralArea()->navigation()->setUnreadCount(Tab::MsgChannel, 3);
        // The spoken name is the tab's text with the count added, as in "Messages, 3 unread"; with
        // a count of 0 the addition goes away.
        QCOMPARE(item->text(QAccessible::Name), messages->text() + ", 3 unread");
        m_window->centralArea()->navigation()->setUnreadCount(Tab::MsgChannel, 0);
        QCOMPARE(item->text(QAccessible::Name), messages->text());

        QVERIFY(!messages->isSelected());
        // The state is asked for anew each time, so the same interface shows the change after the
        // press.
        QVERIFY(item->state().selectable && !item->state().selected);
        QVERIFY(item->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        // The press made through the accessibility interface has to select the tab as a click
        // does, and to take the selection from home.
        item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(messages->isSelected());
        QVERIFY(item->state().selected);
        QVERIFY(!QAccessible::queryAccessibleInterface(tab(Tab::RecentFile))->state().selected);
        // The settings tab shows only its icon, and has its name all the same.
        QCOMPARE(QAccessible::queryAccessibleInterface(tab(Tab::AssistantSettings))->text(QAccessible::Name),
                 NarvBoxNavigationTabBar::tr("Settings"));
        m_window->setCurrentTab(Tab::RecentFile, "test", {});
    }
};

NARVBOX_TEST(TabsTest)
#include "tabs_test.moc"
