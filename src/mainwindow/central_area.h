#pragma once

#include "core/helpers/tabs.h"
#include "uikit/widgets/tab_page.h"

#include <QElapsedTimer>
#include <QMap>
#include <QPointer>
#include <QWidget>

class KNewMineWidget;
class NarvBoxNavigation;
class QStackedLayout;
class ShareFolderWidget;

/// The lower part of the main window: the navigation on the left, and on the right the page of the selected tab. It
/// tells a tab's page when its tab is clicked, clicked again or left, and brings unread counts to the tabs.
class NarvBoxCentralArea : public QWidget
{
    Q_OBJECT

public:
    explicit NarvBoxCentralArea(QWidget* parent);

    NarvBoxNavigation* navigation() const { return m_navigation; }
    /// The page in sight.
    QWidget* currentPage() const;
    /// Null for a tab without a page here.
    NarvBoxTabPage* page(Tab tab) const { return m_tabPages.value(tab); }
    template <typename Page>
    Page* page(Tab tab) const
    {
        return qobject_cast<Page*>(page(tab));
    }
    KNewMineWidget* homePage() const;

    /// Selects the tab; the navigation answers with its click or second click.
    void switchToTab(Tab tab);
    /// Runs the click of the selected tab again, as the main window's showing does.
    void refreshCurrentTab();
    /// Tab::None when no tab is selected.
    Tab currentTab() const;
    /// The home page checks the sync folders for the caller that \a param names (Base64 of a JSON object).
    void showSyncFolderList(const QString& param);
    /// Opens the shared-folder window, or brings it to the front, and hands it \a options; with \a show false, closes
    /// it.
    void openShareFolder(bool show, const QStringList& options = {});

public slots:
    void onNavigationTabTriggered(Tab tab);
    void onNavigationTabClicked(Tab tab);
    void onNavigationTabReClicked(Tab tab);
    void onUserLoginStatusChange(bool loggedIn);
    void onMineUnreadCount(quint64 count, quint64 point);
    void onShowFolderShareTab();

signals:
    void currentTabChanged(Tab tab, Tab previousTab);
    void sigMsgCountChanged(Tab tab, int unreadCount, int unreadPoint);

private:
    void addPage(QWidget* page);
    void onCurrentTabChanged(Tab tab, Tab previousTab);
    void signInForSharedFolders();

    NarvBoxNavigation* m_navigation;
    QStackedLayout* m_pages;
    QMap<Tab, NarvBoxTabPage*> m_tabPages;
    /// Since the last click that selected a tab: a double click that comes sooner is the rest of that click.
    QElapsedTimer m_sinceTabClick;
    /// A window of its own, made on first need.
    QPointer<ShareFolderWidget> m_shareFolderWidget;
};
