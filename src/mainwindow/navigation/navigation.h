#pragma once

#include <QWidget>

class NarvBoxNavigationTabBar;

/// The navigation panel on the left of the central area, which holds the tab bar and passes its signals on.
class NarvBoxNavigation : public QWidget
{
    Q_OBJECT

public:
    explicit NarvBoxNavigation(QWidget* parent);

    NarvBoxNavigationTabBar* tabBar() const { return m_tabBar; }
    int currentTab() const;
    void setCurrentTab(int tabId);
    void setUnreadCount(int tabId, quint64 count);
    void setUnreadPoint(int tabId, quint64 point);

public slots:
    void onTabTriggered(int tabId);
    void onTabClicked(int tabId);
    void onTabReClicked(int tabId);

signals:
    void navigationTabTriggered(int tabId);
    void navigationTabClicked(int tabId);
    void navigationTabReClicked(int tabId);
    void navigationTabChanged(int tabId, int previousTabId);
    void sigMsgCountChanged(int tabId, int unreadCount, int unreadPoint);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    NarvBoxNavigationTabBar* m_tabBar;
};
