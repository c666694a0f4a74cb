/*
 * Builds the column of tabs, keeps the current one and decides what a press means. A press on an
 * ordinary tab runs onTabClicked(), which does that tab's side work and then calls selectTab(),
 * where the highlight moves and the signals go out. The Share tab takes another path,
 * onTabSelected() and then onTabReleased(), and leaves m_currentTab alone. Tabs are made first and
 * laid out afterwards, since buildLayout() looks them up in m_tabs. Some tabs depend on settings,
 * so tab() can return null for them.
 */
#include "mainwindow/navigation/tab_bar.h"

#include "cloudclient/drel_util.h"
#include "core/helpers/switches.h"
#include "core/helpers/tabs.h"
#include "core/settings/notes.h"
#include "core/usage_event.h"
#include "features/messages/message_center_proxy.h"
#include "mainwindow/navigation/navigation_accessibility.h"
#include "mainwindow/navigation/navigation_tab.h"
#include "platform/runtime/product.h"
#include "platform/ui/lite_style.h"
#include "routers/file_transfer_router.h"
#include "uikit/draw/draw_helper.h"

#include <QVBoxLayout>

using PyraLiteUi::KDrelUtil;

namespace {

constexpr int kTabSpacing = 6;

using narvbox::settings::hideNoteFileTab;
using narvbox::settings::noteFileHaveShowNewIcon;

bool showsFolderShare()
{
    return qzr::kcmc::support("NarvBoxNavigationTabBarFolderShare");
}

/// The suite's new message centre, when it is on, takes the place of the messages tab.
bool showsMessages()
{
    const KMessagecenterProxy* messageCentre = KMessagecenterProxy::instance();
    return !messageCentre->isMsgCenterV2Enable() && messageCentre->isMsgEntryVisible();
}

} // namespace

NarvBoxNavigationTabBar::NarvBoxNavigationTabBar(QWidget* parent)
    : QWidget(parent)
{
    narvbox::installNavigationAccessibility();
    // The tab to start on. The message and transfer tabs come first, where the bar has them.
    const Tab preferred = narvbox::NarvBoxHelper::isIntranetVersion() ? Tab::FileTransfer : Tab::MsgChannel;

    NarvBoxNavigationTab* mine = addTab(Tab::RecentFile, tr("Mine"), "narvbox_mine;;narvbox_mine_select");
    connect(mine, &NarvBoxNavigationTab::tabClicked, this, &NarvBoxNavigationTabBar::onTabClicked);
    NarvBoxNavigationTab* share = addTab(Tab::Share, tr("Share"), "narvbox_share_tab;;narvbox_share_tab_select");
    // Press and release are joined separately here, as this tab acts on the release. Joining it to
    // onTabClicked() would make it the current tab.
    connect(share, &NarvBoxNavigationTab::tabClicked, this, &NarvBoxNavigationTabBar::onTabSelected);
    connect(share, &NarvBoxNavigationTab::tabReleased, this, &NarvBoxNavigationTabBar::onTabReleased);
    // Without this tab, unread numbers sent for Tab::MsgChannel are dropped by the setters below.
    if (showsMessages()) {
        NarvBoxNavigationTab* messages =
            addTab(Tab::MsgChannel, tr("Message"), "narvbox_message;;narvbox_message_select");
        messages->setProperty("qtspyName", QByteArray("narvbox_messageTab"));
        connect(messages, &NarvBoxNavigationTab::tabClicked, this, &NarvBoxNavigationTabBar::onTabClicked);
    }
    NarvBoxNavigationTab* transfer =
        addTab(Tab::FileTransfer, tr("FileTransfer"), "narvbox_filetransfer;;narvbox_filetransfer_select");
    transfer->setProperty("qtspyName", QByteArray("narvbox_fileTransferTab"));
    connect(transfer, &NarvBoxNavigationTab::tabClicked, this, &NarvBoxNavigationTabBar::onTabClicked);
    NarvBoxNavigationTab* cloudMgr = addTab(Tab::CloudMgr, tr("CloudMgr"), "narvbox_cloudmgr;;narvbox_cloudmgr_select");
    cloudMgr->setProperty("qtspyName", QByteArray("narvbox_cloudMgrTab"));
    connect(cloudMgr, &NarvBoxNavigationTab::tabClicked, this, &NarvBoxNavigationTabBar::onTabClicked);
    NarvBoxNavigationTab* settings = addTab(Tab::AssistantSettings, {}, "narvbox_settings;;narvbox_settings_select");
    settings->setProperty("qtspyName", QByteArray("narvbox_settingMgrTab"));
    settings->setToolTip(tr("Settings"));
    // The tab has no text, so the name its constructor set is empty.
    settings->setAccessibleName(tr("Settings"));
    connect(settings, &NarvBoxNavigationTab::tabClicked, this, &NarvBoxNavigationTabBar::onTabClicked);
    // Only the value 1 hides the tab. m_noteFileTab then stays null, which buildLayout() and the
    // login handler check.
    if (hideNoteFileTab.value() != 1) {
        m_noteFileTab = addTab(Tab::NoteFile, tr("NoteFile"), "narvbox_notefile;;narvbox_notefile_select");
        connect(m_noteFileTab, &NarvBoxNavigationTab::tabClicked, this, &NarvBoxNavigationTabBar::onTabClicked);
    }
    buildLayout();

    // RecentFile is added on every path, so the fallback names a tab that the bar holds. No
    // tabChanged is emitted for the starting tab; an owner has to read currentTab().
    m_currentTab = m_tabs.contains(preferred) ? preferred : Tab::RecentFile;
    connect(KDrelUtil::instance(), &KDrelUtil::userLoginStatusChange, this,
            &NarvBoxNavigationTabBar::onUserLoginStatusChange);
    if (NarvBoxNavigationTab* current = tab(m_currentTab))
        current->setSelected(true);
}

NarvBoxNavigationTab* NarvBoxNavigationTabBar::addTab(Tab tabId, const QString& text, const QString& icon)
{
    auto* tab = new NarvBoxNavigationTab(tabId, text, PyraLiteUi::KDrawHelper::loadThemeIcon(icon, this), this);
    m_tabs.insert(tabId, tab);
    connect(tab, &NarvBoxNavigationTab::tabDoubleClicked, this, &NarvBoxNavigationTabBar::tabDoubleClicked);
    return tab;
}

// Runs once, after the last addTab(). The tabs used without a null check are those the constructor
// adds unconditionally; a tab that becomes optional needs a check here.
void NarvBoxNavigationTabBar::buildLayout()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (showsFolderShare()) {
        layout->addWidget(tab(Tab::RecentFile));
        layout->addSpacing(px(kTabSpacing));
        layout->addWidget(tab(Tab::Share));
        layout->addSpacing(px(kTabSpacing));
    } else {
        // Hidden tabs stay in m_tabs but get no place in the layout. They must be hidden by hand,
        // or they would appear on top of the others as children of the bar.
        tab(Tab::RecentFile)->hide();
        tab(Tab::Share)->hide();
    }
    if (NarvBoxNavigationTab* messages = tab(Tab::MsgChannel)) {
        layout->addWidget(messages);
        layout->addSpacing(px(kTabSpacing));
    }
    layout->addWidget(tab(Tab::FileTransfer));
    layout->addSpacing(px(kTabSpacing));
    if (m_noteFileTab) {
        layout->addWidget(m_noteFileTab);
        layout->addSpacing(px(kTabSpacing));
    }
    layout->addWidget(tab(Tab::CloudMgr));
    // Takes up the free height, which pushes the settings tab to the bottom.
    layout->addStretch();
    layout->addWidget(tab(Tab::AssistantSettings));
    layout->addSpacing(px(kTabSpacing));
}

// Code that calls this directly skips the side work of onTabClicked(), such as the usage event. A
// tab that the bar does not hold is ignored without a signal.
void NarvBoxNavigationTabBar::selectTab(Tab tabId)
{
    NarvBoxNavigationTab* target = tab(tabId);
    if (!target)
        return;
    if (tabId == m_currentTab) {
        emit tabReClicked(tabId);
        return;
    }
    if (NarvBoxNavigationTab* current = tab(m_currentTab))
        current->setSelected(false);
    target->setSelected(true);
    // The new tab is stored before the signals, so a slot that asks currentTab() gets the new one.
    // Going from MsgChannel to CloudMgr emits tabChanged(CloudMgr, MsgChannel), then
    // tabClicked(CloudMgr).
    const Tab previous = std::exchange(m_currentTab, tabId);
    emit tabChanged(tabId, previous);
    emit tabClicked(tabId);
}

// The side work comes before selectTab(), so slots that run on its signals already find the
// transfer source set. It is also done when the pressed tab is the current one.
void NarvBoxNavigationTabBar::onTabClicked(Tab tabId)
{
    if (tabId == Tab::RecentFile)
        narvbox::postUsageEvent("narvbox_mainbox_myspace_click");
    else if (tabId == Tab::FileTransfer)
        NarvBoxFileTransferRouter::instance()->setSourceFrom("mainbox");
    else if (tabId == Tab::NoteFile && m_noteFileTab->isNew())
        markNoteFileSeen();
    selectTab(tabId);
}

// Only lights the tab while it is held down. The current tab keeps its own highlight, so two tabs
// look selected until the release.
void NarvBoxNavigationTabBar::onTabSelected(Tab tabId)
{
    if (NarvBoxNavigationTab* pressed = tab(tabId))
        pressed->setSelected(true);
}

void NarvBoxNavigationTabBar::onTabReleased(Tab tabId)
{
    if (NarvBoxNavigationTab* released = tab(tabId))
        released->setSelected(false);
    emit tabTriggered(tabId);
}

// The dot goes at once, but this is stored only when there is a user id. Without one, the next
// login signal can bring the dot back.
void NarvBoxNavigationTabBar::markNoteFileSeen()
{
    m_noteFileTab->setNew(false);
    if (!narvbox::signedInUserId().isEmpty())
        noteFileHaveShowNewIcon.set(true);
}

// Signed out, the notes tab has no dot. Signed in, it has one unless there is a user id and the
// stored flag is true. Share is touched only where buildLayout() gave it a place; showing it
// otherwise would put it outside the layout.
void NarvBoxNavigationTabBar::onUserLoginStatusChange(bool loggedIn)
{
    // New to each person until they first open it.
    if (m_noteFileTab)
        m_noteFileTab->setNew(loggedIn && !(!narvbox::signedInUserId().isEmpty() && noteFileHaveShowNewIcon.value()));
    // A company's account shares its folders elsewhere.
    if (showsFolderShare())
        tab(Tab::Share)->setVisible(!KDrelUtil::instance()->isCompanyAccount());
}

// The signal goes out even when the count is unchanged. It carries both numbers, read back from
// the tab, so a listener need not remember the other one.
void NarvBoxNavigationTabBar::setUnreadCount(Tab tabId, quint64 count)
{
    NarvBoxNavigationTab* target = tab(tabId);
    if (!target)
        return;
    target->setUnreadCount(count);
    emit sigMsgCountChanged(tabId, int(target->unreadCount()), int(target->unreadPoint()));
}

void NarvBoxNavigationTabBar::setUnreadPoint(Tab tabId, quint64 point)
{
    NarvBoxNavigationTab* target = tab(tabId);
    if (!target)
        return;
    target->setUnreadPoint(point);
    emit sigMsgCountChanged(tabId, int(target->unreadCount()), int(target->unreadPoint()));
}
