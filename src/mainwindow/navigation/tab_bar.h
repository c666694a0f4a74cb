#pragma once

#include <QMap>
#include <QWidget>

class NarvBoxNavigationTab;

/// The column of tabs. It keeps the selected tab and turns presses into a click, a second click or, for the Share tab,
/// which acts as a push button and is never selected for good, a trigger.
class NarvBoxNavigationTabBar : public QWidget
{
    Q_OBJECT

public:
    explicit NarvBoxNavigationTabBar(QWidget* parent);

    /// 0 when none is selected.
    int currentTab() const { return m_currentTab; }
    /// Null for a tab that the bar does not hold.
    NarvBoxNavigationTab* tab(int tabId) const { return m_tabs.value(tabId); }
    QList<int> tabIds() const { return m_tabs.keys(); }

    /// Selecting the selected tab again counts as a second click.
    void selectTab(int tabId);
    void setUnreadCount(int tabId, quint64 count);
    void setUnreadPoint(int tabId, quint64 point);

public slots:
    void onTabClicked(int tabId);
    void onTabSelected(int tabId);
    void onTabReleased(int tabId);
    void onUserLoginStatusChange(bool loggedIn);

signals:
    void tabClicked(int tabId);
    void tabReClicked(int tabId);
    void tabChanged(int tabId, int previousTabId);
    void sigMsgCountChanged(int tabId, int unreadCount, int unreadPoint);
    void tabTriggered(int tabId);

private:
    NarvBoxNavigationTab* addTab(int tabId, const QString& text, const QString& icon);
    void buildLayout();
    void markNoteFileSeen();

    int m_currentTab = 0;
    QMap<int, NarvBoxNavigationTab*> m_tabs;
    /// Null where the notes are not offered.
    NarvBoxNavigationTab* m_noteFileTab = nullptr;
};
