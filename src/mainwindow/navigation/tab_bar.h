#pragma once

#include "core/helpers/tabs.h"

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
    Tab currentTab() const { return m_currentTab; }
    /// Null for a tab that the bar does not hold.
    NarvBoxNavigationTab* tab(Tab tabId) const { return m_tabs.value(tabId); }
    QList<Tab> tabIds() const { return m_tabs.keys(); }

    /// Selecting the selected tab again counts as a second click.
    void selectTab(Tab tabId);
    void setUnreadCount(Tab tabId, quint64 count);
    void setUnreadPoint(Tab tabId, quint64 point);

public slots:
    void onTabClicked(Tab tabId);
    void onTabSelected(Tab tabId);
    void onTabReleased(Tab tabId);
    void onUserLoginStatusChange(bool loggedIn);

signals:
    void tabClicked(Tab tabId);
    void tabReClicked(Tab tabId);
    void tabDoubleClicked(Tab tabId);
    void tabChanged(Tab tabId, Tab previousTabId);
    void sigMsgCountChanged(Tab tabId, int unreadCount, int unreadPoint);
    void tabTriggered(Tab tabId);

private:
    NarvBoxNavigationTab* addTab(Tab tabId, const QString& text, const QString& icon);
    void buildLayout();
    void markNoteFileSeen();

    Tab m_currentTab = Tab::None;
    QMap<Tab, NarvBoxNavigationTab*> m_tabs;
    /// Null where the notes are not offered.
    NarvBoxNavigationTab* m_noteFileTab = nullptr;
};
