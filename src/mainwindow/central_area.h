#pragma once

#include <QPointer>
#include <QWidget>

class FileTransferWidget;
class KNarvBoxNoteFileWebViewWidget;
class KNewMineWidget;
class NarvBoxNavigation;
class QStackedLayout;
class ShareFolderWidget;

/// The lower part of the main window: the navigation on the left, and on the right the page of the selected tab. It
/// decides what a click, a second click or a press of a tab does, and brings unread counts to the tabs.
class NarvBoxCentralArea : public QWidget
{
    Q_OBJECT

public:
    explicit NarvBoxCentralArea(QWidget* parent);

    NarvBoxNavigation* navigation() const { return m_navigation; }
    /// The page in sight.
    QWidget* currentPage() const;
    KNewMineWidget* homePage() const { return m_homePage; }

    /// Selects the tab; the navigation answers with its click or second click.
    void switchToTab(int tabId);
    /// Runs the click of the selected tab again, as the main window's showing does.
    void refreshCurrentTab();
    /// 0 when no tab is selected.
    int currentTab() const;
    /// Null where the navigation offers no notes tab.
    KNarvBoxNoteFileWebViewWidget* notesPage() const { return m_notesPage; }
    /// The home page checks the sync folders for the caller that \a param names (Base64 of a JSON object).
    void showSyncFolderList(const QString& param);
    /// Opens the shared-folder window, or brings it to the front, and hands it \a options; with \a show false, closes
    /// it.
    void openShareFolder(bool show, const QStringList& options = {});

public slots:
    void onNavigationTabTriggered(int tabId);
    void onNavigationTabClicked(int tabId);
    void onNavigationTabReClicked(int tabId);
    void onUserLoginStatusChange(bool loggedIn);
    void onMineUnreadCount(quint64 count, quint64 point);
    void onShowFolderShareTab();

signals:
    void currentTabChanged(int tabId, int previousTabId);
    void sigMsgCountChanged(int tabId, int unreadCount, int unreadPoint);

private:
    QWidget* addPage(QWidget* page);
    void showNotesPage();

    NarvBoxNavigation* m_navigation;
    QStackedLayout* m_pages;
    KNewMineWidget* m_homePage;
    KNarvBoxNoteFileWebViewWidget* m_notesPage = nullptr;
    FileTransferWidget* m_transferPage;
    /// A window of its own, made on first need.
    QPointer<ShareFolderWidget> m_shareFolderWidget;
};
