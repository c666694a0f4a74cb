#include "mainwindow/central_area.h"

#include "cloudclient/drel_util.h"
#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "core/usage_event.h"
#include "features/folders/sharefolder/share_folder_widget.h"
#include "features/home/mine_widget.h"
#include "mainwindow/default_page.h"
#include "mainwindow/dialogs/questions.h"
#include "mainwindow/navigation/navigation.h"
#include "mainwindow/navigation/tab_bar.h"
#include "mainwindow/tab_pages.h"
#include "routers/message_router.h"

#include <QHBoxLayout>
#include <QStackedLayout>

using PyraLiteUi::KDrelUtil;

namespace {

/// A sign-out clears the counts of the tabs up to this one.
constexpr Tab kLastCountedTab = Tab::Share;
/// A double click is taken for the tab's page only this long after a click selected the tab.
constexpr qint64 kDoubleClickAfterSelectingMs = 300;

} // namespace

NarvBoxCentralArea::NarvBoxCentralArea(QWidget* parent)
    : QWidget(parent)
    , m_navigation(new NarvBoxNavigation(this))
    , m_pages(new QStackedLayout)
{
    // In sight until the first tab with a page is shown.
    addPage(new NarvBoxDefaultWidget(this));
    for (const TabPageEntry& entry : tabPages()) {
        if (!m_navigation->tabBar()->tab(entry.tab))
            continue;
        NarvBoxTabPage* page = entry.make(this);
        m_tabPages.insert(entry.tab, page);
        addPage(page);
    }

    connect(m_navigation, &NarvBoxNavigation::navigationTabTriggered, this,
            &NarvBoxCentralArea::onNavigationTabTriggered);
    connect(m_navigation, &NarvBoxNavigation::navigationTabClicked, this, &NarvBoxCentralArea::onNavigationTabClicked);
    connect(m_navigation, &NarvBoxNavigation::navigationTabReClicked, this,
            &NarvBoxCentralArea::onNavigationTabReClicked);
    connect(m_navigation, &NarvBoxNavigation::navigationTabChanged, this, &NarvBoxCentralArea::onCurrentTabChanged);
    connect(m_navigation, &NarvBoxNavigation::navigationTabDoubleClicked, this, [this](Tab tab) {
        // Double-clicking the messages' tab from another tab selects it at the first press; only a double click on the
        // tab that was in sight already goes to its page.
        if (m_sinceTabClick.isValid() && m_sinceTabClick.elapsed() < kDoubleClickAfterSelectingMs)
            return;
        if (NarvBoxTabPage* clicked = page(tab); clicked && tab == Tab::MsgChannel)
            clicked->onTabDoubleClicked();
    });
    connect(m_navigation, &NarvBoxNavigation::sigMsgCountChanged, this, &NarvBoxCentralArea::sigMsgCountChanged);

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

void NarvBoxCentralArea::addPage(QWidget* page)
{
    page->setFocusPolicy(Qt::ClickFocus);
    m_pages->addWidget(page);
}

QWidget* NarvBoxCentralArea::currentPage() const
{
    return m_pages->currentWidget();
}

KNewMineWidget* NarvBoxCentralArea::homePage() const
{
    return page<KNewMineWidget>(Tab::RecentFile);
}

void NarvBoxCentralArea::switchToTab(Tab tab)
{
    m_navigation->setCurrentTab(tab);
}

void NarvBoxCentralArea::refreshCurrentTab()
{
    onNavigationTabClicked(m_navigation->currentTab());
}

Tab NarvBoxCentralArea::currentTab() const
{
    return m_navigation->currentTab();
}

void NarvBoxCentralArea::showSyncFolderList(const QString& param)
{
    if (KNewMineWidget* home = homePage())
        home->checkUnsyncFolders(param);
}

void NarvBoxCentralArea::onNavigationTabReClicked(Tab tab)
{
    if (NarvBoxTabPage* clicked = page(tab))
        clicked->onTabReClicked();
}

void NarvBoxCentralArea::onNavigationTabClicked(Tab tab)
{
    m_sinceTabClick.start();
    // Every visit of the messages counts, whether or not the tab has its page.
    if (tab == Tab::MsgChannel)
        narvbox::postUsageEvent("narvbox_mainbox_msgchannel_click");
    NarvBoxTabPage* clicked = page(tab);
    if (!clicked)
        return;
    const bool wasInSight = clicked->isVisible();
    m_pages->setCurrentWidget(clicked);
    clicked->onTabClicked(wasInSight);
}

void NarvBoxCentralArea::onCurrentTabChanged(Tab tab, Tab previousTab)
{
    for (NarvBoxTabPage* tabPage : qAsConst(m_tabPages))
        tabPage->onCurrentTabChanged(tab, previousTab);
    emit currentTabChanged(tab, previousTab);
}

void NarvBoxCentralArea::onNavigationTabTriggered(Tab tab)
{
    if (tab != Tab::Share)
        return;
    if (narvbox::cloudSvr()) {
        if (narvbox::isSignedIn())
            openShareFolder(true);
        else
            narvbox::askToSignInForSharedFolders(window(), [area = QPointer(this)] {
                if (area)
                    area->signInForSharedFolders();
            });
    }
    narvbox::postUsageEvent("cloud_drelsharefolder_entry");
}

// The shared folders open once the sign-in is done, as for a command that asks for them signed out.
void NarvBoxCentralArea::signInForSharedFolders()
{
    NarvBoxCloudSvr* service = narvbox::cloudSvr();
    NarvBoxCoreBase* core = NarvBoxCoreBase::instance();
    if (!service || !core)
        return;
    if (narvbox::isSignedIn())
        return openShareFolder(true);
    core->setPendingShareFolderParams({});
    core->setShareFolderPending(true);
    service->login(KCloudSvrProxy::AdType::None, {}, {});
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
    for (const Tab tab : m_navigation->tabBar()->tabIds()) {
        if (tab <= kLastCountedTab)
            m_navigation->setUnreadCount(tab, 0);
    }
}

void NarvBoxCentralArea::onMineUnreadCount(quint64 count, quint64 point)
{
    m_navigation->setUnreadCount(Tab::RecentFile, count);
    m_navigation->setUnreadPoint(Tab::RecentFile, point);
}
