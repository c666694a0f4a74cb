#include "mainwindow/central_area.h"

#include "cloudclient/drel_util.h"
#include "cloudclient/message_router.h"
#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "core/helpers/tabs.h"
#include "core/usage_event.h"
#include "features/folders/sharefolder/share_folder_widget.h"
#include "features/home/mine_widget.h"
#include "features/home/notes/note_file_web_view_widget.h"
#include "features/transfer/file_transfer_widget.h"
#include "mainwindow/default_page.h"
#include "mainwindow/navigation/navigation.h"
#include "mainwindow/navigation/tab_bar.h"

#include <QHBoxLayout>
#include <QStackedLayout>

using PyraLiteUi::KDrelUtil;

namespace {

/// A sign-out clears the counts of the tabs up to this one.
constexpr int kLastCountedTab = int(Tab::Share);

} // namespace

NarvBoxCentralArea::NarvBoxCentralArea(QWidget* parent)
    : QWidget(parent)
    , m_navigation(new NarvBoxNavigation(this))
    , m_pages(new QStackedLayout)
{
    // In sight until the first tab with a page is shown.
    addPage(new NarvBoxDefaultWidget(this));
    m_homePage = new KNewMineWidget(this);
    addPage(m_homePage);
    connect(m_homePage, &KNewMineWidget::sigShowFolderShareTab, this, &NarvBoxCentralArea::onShowFolderShareTab);
    m_transferPage = new FileTransferWidget(this);
    addPage(m_transferPage);
    connect(this, &NarvBoxCentralArea::currentTabChanged, m_transferPage, &FileTransferWidget::sigSelectTab);

    connect(m_navigation, &NarvBoxNavigation::navigationTabTriggered, this,
            &NarvBoxCentralArea::onNavigationTabTriggered);
    connect(m_navigation, &NarvBoxNavigation::navigationTabClicked, this, &NarvBoxCentralArea::onNavigationTabClicked);
    connect(m_navigation, &NarvBoxNavigation::navigationTabReClicked, this,
            &NarvBoxCentralArea::onNavigationTabReClicked);
    connect(m_navigation, &NarvBoxNavigation::navigationTabChanged, this, &NarvBoxCentralArea::currentTabChanged);
    connect(m_navigation, &NarvBoxNavigation::sigMsgCountChanged, this, &NarvBoxCentralArea::sigMsgCountChanged);

    if (m_navigation->tabBar()->tab(int(Tab::NoteFile)))
        m_notesPage = static_cast<KNarvBoxNoteFileWebViewWidget*>(addPage(new KNarvBoxNoteFileWebViewWidget(this)));

    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_navigation);
    layout->addLayout(m_pages, 1);

    connect(KDrelUtil::instance(), &KDrelUtil::userLoginStatusChange, this,
            &NarvBoxCentralArea::onUserLoginStatusChange);
    connect(NarvBoxMessageRouter::instance(), &NarvBoxMessageRouter::sigMineUnreadCount, this,
            &NarvBoxCentralArea::onMineUnreadCount);
}

QWidget* NarvBoxCentralArea::addPage(QWidget* page)
{
    page->setFocusPolicy(Qt::ClickFocus);
    m_pages->addWidget(page);
    return page;
}

QWidget* NarvBoxCentralArea::currentPage() const
{
    return m_pages->currentWidget();
}

void NarvBoxCentralArea::switchToTab(int tabId)
{
    m_navigation->setCurrentTab(tabId);
}

void NarvBoxCentralArea::refreshCurrentTab()
{
    onNavigationTabClicked(m_navigation->currentTab());
}

int NarvBoxCentralArea::currentTab() const
{
    return m_navigation->currentTab();
}

void NarvBoxCentralArea::showSyncFolderList(const QString& param)
{
    m_homePage->checkUnsyncFolders(param);
}

void NarvBoxCentralArea::showNotesPage()
{
    if (!m_notesPage)
        return;
    m_notesPage->onRefreshBtnClicked();
    m_pages->setCurrentWidget(m_notesPage);
}

void NarvBoxCentralArea::onNavigationTabReClicked(int tabId)
{
    if (Tab(tabId) == Tab::NoteFile && m_notesPage)
        m_notesPage->onRefreshBtnClicked();
}

void NarvBoxCentralArea::onNavigationTabClicked(int tabId)
{
    if (Tab(tabId) == Tab::NoteFile)
        return showNotesPage();
    if (Tab(tabId) == Tab::FileTransfer) {
        m_pages->setCurrentWidget(m_transferPage);
        m_transferPage->showPage();
        return;
    }
    if (Tab(tabId) != Tab::RecentFile)
        return;
    // The home page loads, or brings its devices up to date, as it comes into sight; already in sight, it is asked.
    if (m_homePage->isVisible())
        m_homePage->loadOnShow();
    m_pages->setCurrentWidget(m_homePage);
}

void NarvBoxCentralArea::onNavigationTabTriggered(int tabId)
{
    if (Tab(tabId) != Tab::Share)
        return;
    if (NarvBoxCloudSvr* service = narvbox::cloudSvr()) {
        if (narvbox::isSignedIn())
            openShareFolder(true);
        else
            service->login(KCloudSvrProxy::AdType::None, {}, {});
    }
    narvbox::postUsageEvent("cloud_drelsharefolder_entry");
}

void NarvBoxCentralArea::onShowFolderShareTab()
{
    openShareFolder(true);
}

void NarvBoxCentralArea::openShareFolder(bool show, const QStringList& options)
{
    ShareFolderWidget::open(m_shareFolderWidget, show, options);
}

void NarvBoxCentralArea::onUserLoginStatusChange(bool loggedIn)
{
    if (loggedIn)
        return;
    // The counts belong to the account; the points stay.
    for (int tabId = int(Tab::RecentFile); tabId <= kLastCountedTab; ++tabId)
        m_navigation->setUnreadCount(tabId, 0);
}

void NarvBoxCentralArea::onMineUnreadCount(quint64 count, quint64 point)
{
    m_navigation->setUnreadCount(int(Tab::RecentFile), count);
    m_navigation->setUnreadPoint(int(Tab::RecentFile), point);
}
