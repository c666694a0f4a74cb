/*
 * Wraps the tab bar in a padded, themed panel and passes its signals on, so that other code can
 * deal with this one widget. Calls go straight down to the bar, which holds the tabs and the
 * current one. Signals come back up, some through slots that emit again and others joined signal
 * to signal.
 */
#include "mainwindow/navigation/navigation.h"

#include "mainwindow/navigation/tab_bar.h"
#include "platform/ui/lite_style.h"
#include "uikit/draw/draw_helper.h"

#include <QPainter>
#include <QStyleOption>
#include <QVBoxLayout>

NarvBoxNavigation::NarvBoxNavigation(QWidget* parent)
    : QWidget(parent)
    , m_tabBar(new NarvBoxNavigationTabBar(this))
{
    // Tabs take focus only by the Tab key, so a click on one gives the focus to this panel
    // instead.
    setFocusPolicy(Qt::ClickFocus);
    setMinimumWidth(px(64));
    connect(m_tabBar, &NarvBoxNavigationTabBar::tabTriggered, this, &NarvBoxNavigation::onTabTriggered);
    connect(m_tabBar, &NarvBoxNavigationTabBar::tabClicked, this, &NarvBoxNavigation::onTabClicked);
    connect(m_tabBar, &NarvBoxNavigationTabBar::tabReClicked, this, &NarvBoxNavigation::onTabReClicked);
    connect(m_tabBar, &NarvBoxNavigationTabBar::tabChanged, this, &NarvBoxNavigation::navigationTabChanged);
    connect(m_tabBar, &NarvBoxNavigationTabBar::tabDoubleClicked, this, &NarvBoxNavigation::navigationTabDoubleClicked);
    connect(m_tabBar, &NarvBoxNavigationTabBar::sigMsgCountChanged, this, &NarvBoxNavigation::sigMsgCountChanged);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(px(6, 16, 6, 2));
    layout->setSpacing(0);
    layout->addWidget(m_tabBar);
}

Tab NarvBoxNavigation::currentTab() const
{
    return m_tabBar->currentTab();
}

// Not a plain setter: a call with the tab that is already current makes the bar emit tabReClicked,
// which leaves here as navigationTabReClicked.
void NarvBoxNavigation::setCurrentTab(Tab tabId)
{
    m_tabBar->selectTab(tabId);
}

void NarvBoxNavigation::setUnreadCount(Tab tabId, quint64 count)
{
    m_tabBar->setUnreadCount(tabId, count);
}

void NarvBoxNavigation::setUnreadPoint(Tab tabId, quint64 point)
{
    m_tabBar->setUnreadPoint(tabId, point);
}

void NarvBoxNavigation::onTabTriggered(Tab tabId)
{
    emit navigationTabTriggered(tabId);
}

void NarvBoxNavigation::onTabClicked(Tab tabId)
{
    emit navigationTabClicked(tabId);
}

void NarvBoxNavigation::onTabReClicked(Tab tabId)
{
    emit navigationTabReClicked(tabId);
}

void NarvBoxNavigation::paintEvent(QPaintEvent*)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    PyraLiteUi::KDrawHelper::drawBackGround(&painter, rect(), metaObject()->className(), option);
}
