#pragma once

#include "core/helpers/tabs.h"

#include <QWidget>

class NarvBoxNavigationTabBar;

/// The navigation panel on the left of the central area, which holds the tab bar and passes its signals on.
class NarvBoxNavigation : public QWidget
{
    Q_OBJECT

public:
    explicit NarvBoxNavigation(QWidget* parent);

    NarvBoxNavigationTabBar* tabBar() const { return m_tabBar; }
    Tab currentTab() const;
    void setCurrentTab(Tab tabId);
    void setUnreadCount(Tab tabId, quint64 count);
    void setUnreadPoint(Tab tabId, quint64 point);

public slots:
    void onTabTriggered(Tab tabId);
    void onTabClicked(Tab tabId);
    void onTabReClicked(Tab tabId);

signals:
    void navigationTabTriggered(Tab tabId);
    void navigationTabClicked(Tab tabId);
    void navigationTabReClicked(Tab tabId);
    void navigationTabDoubleClicked(Tab tabId);
    void navigationTabChanged(Tab tabId, Tab previousTabId);
    void sigMsgCountChanged(Tab tabId, int unreadCount, int unreadPoint);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    NarvBoxNavigationTabBar* m_tabBar;
};
