/*
 * Supplies the row builders, click handlers and account handling shared by the user menus. A
 * derived initActions puts the rows together from the add methods; the constructor builds none, so
 * each handler has to cope with rows that are still null. Row handlers mostly do their work, post
 * a usage event and emit hideMenu, which leads to onHideMenu. On each showing the rows are first
 * rebuilt if the kind of account changed, then shown or hidden by login state, and last the
 * storage numbers are requested, which come back through the message router's signal.
 */
#include "features/userpanel/user_info_menu_base.h"

#include "cloudclient/drel_util.h"
#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "core/helpers/module_paths.h"
#include "core/helpers/shell_pages.h"
#include "core/helpers/shortcuts.h"
#include "core/main_window_base.h"
#include "core/usage_event.h"
#include "features/userpanel/narvbox_toast.h"
#include "features/userpanel/panel_functions.h"
#include "features/userpanel/privilege_icon_action_widget.h"
#include "features/userpanel/space_info_action_widget.h"
#include "features/userpanel/user_info_action_widget.h"
#include "features/userpanel/user_panel_theme_widget.h"
#include "platform/cloud/online_notice.h"
#include "platform/runtime/product.h"
#include "platform/ui/lite_style.h"
#include "routers/message_router.h"
#include "uikit/draw/draw_helper.h"
#include "uikit/menus/action_widget.h"

#include <QApplication>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <QWidgetAction>

using PyraLiteUi::KDrelUtil;

namespace {

const char kLogoutSource[] = "appLogout-detailLoginSrc=;loginPage=;bizSrc=|||vip|dl_narvbox";
const char kFeedbackProductId[] = "1000060";

// Takes the fields by value so that a caller can pass a temporary list; a "usertype" already in it
// is replaced.
QHash<QString, QString> withUserType(QHash<QString, QString> fields = {})
{
    fields.insert("usertype", NarvBoxCloudSvr::userType());
    return fields;
}

} // namespace

NarvBoxUserInfoMenuBase::NarvBoxUserInfoMenuBase(QWidget* parent)
    : NarvBoxMenu(parent)
{
    // The slots connected here are called through the virtual table, so a derived menu's override
    // receives the storage and login signals without a connection of its own.
    connect(NarvBoxMessageRouter::instance(), &NarvBoxMessageRouter::sigGetStorageInfoFinished, this,
            &NarvBoxUserInfoMenuBase::onCloudStorageUpdate);
    connect(this, &NarvBoxUserInfoMenuBase::hideMenu, this, &NarvBoxUserInfoMenuBase::onHideMenu);
    connect(KDrelUtil::instance(), &KDrelUtil::userLoginStatusChange, this,
            &NarvBoxUserInfoMenuBase::onUserLoginStatusChange);
}

// Works before and after the rows exist: addHeaderBlock reads source() for new rows, and a card
// already built is told here.
void NarvBoxUserInfoMenuBase::setSource(const QString& source)
{
    NarvBoxMenu::setSource(source);
    if (m_userCard)
        m_userCard->setSource(source);
}

QAction* NarvBoxUserInfoMenuBase::shortcutAction() const
{
    return m_shortcutAction;
}

// Compares with the translated caption and returns the first match. Spacers and widget rows have
// no text, so an empty caption finds the first of those instead of null.
QAction* NarvBoxUserInfoMenuBase::rowAction(const QString& caption) const
{
    for (QAction* action : actions()) {
        if (action->text() == caption)
            return action;
    }
    return nullptr;
}

// Builds a row widget and the action that carries it. The margins decide the height: {12, 6, 8, 6}
// with a text height of 16 gives 16 + 6 + 6 = 28 at normal scale, and a left margin of 0 centres
// the text. All margins at 0 leave the row at its own height.
QWidgetAction* NarvBoxUserInfoMenuBase::addTextRow(const QString& text, const QString& icon, Margins margins,
                                                   void (NarvBoxUserInfoMenuBase::*slot)(), int textHeight,
                                                   KNarvBoxSpace::KActionWidget** widget)
{
    auto* row = new KNarvBoxSpace::KActionWidget(this);
    row->setText(text);
    row->setTextCenter(margins.left == 0);
    row->setNoIconIndent(rowsWithoutIconColumn());
    if (!icon.isEmpty())
        row->setIcon(PyraLiteUi::KDrawHelper::loadIcon(icon));
    const QMargins scaled = KLiteStyle::dpiScaledMargins(margins.left, margins.top, margins.right, margins.bottom);
    if (!scaled.isNull()) {
        row->setContentsMargins(scaled);
        row->setFixedHeight(px(textHeight) + scaled.top() + scaled.bottom());
    }
    auto* action = new QWidgetAction(this);
    // The row draws its own text; the action gets the same one so that rowAction can find it.
    action->setText(text);
    // The action takes ownership of the row, so deleting the action deletes the widget too.
    action->setDefaultWidget(row);
    // A null slot gives a row that does nothing when clicked. A virtual slot such as
    // onSwitchAccount reaches the derived override.
    if (slot)
        connect(action, &QAction::triggered, this, slot);
    addAction(action);
    if (widget)
        *widget = row;
    return action;
}

void NarvBoxUserInfoMenuBase::addSpacerRow()
{
    auto* spacer = new QWidget(this);
    spacer->setFixedSize(px(240, spacerHeight()));
    auto* action = new QWidgetAction(this);
    action->setDefaultWidget(spacer);
    // Disabled so that the gap cannot be triggered like a row.
    action->setEnabled(false);
    addAction(action);
}

void NarvBoxUserInfoMenuBase::addSwitchAccountRow(Margins margins)
{
    // Both the action and its widget are kept, because showEvent has to switch the visibility of
    // the two together.
    m_switchAccountAction = addTextRow(tr("Switch account"), {}, margins, &NarvBoxUserInfoMenuBase::onSwitchAccount, 16,
                                       &m_switchAccountRow);
}

void NarvBoxUserInfoMenuBase::addCloudServicesRow(Margins margins, int textHeight)
{
    m_cloudServicesAction =
        addTextRow(tr("CloudServicesPage"), {}, margins, &NarvBoxUserInfoMenuBase::onOpenCloudServicesPage, textHeight,
                   &m_cloudServicesRow);
}

void NarvBoxUserInfoMenuBase::addWidgetRow(QWidget* row)
{
    auto* action = new QWidgetAction(this);
    action->setDefaultWidget(row);
    addAction(action);
}

// Creates the user card and the membership row and adds them in the look in force. withMembership
// counts only in the classic look, and fixedCardHeights only with the card background.
void NarvBoxUserInfoMenuBase::addHeaderBlock(bool withMembership, bool fixedCardHeights)
{
    // Remembered so that rebuildRowsForAccount can tell when the rows no longer suit the account.
    m_builtForCompany = KDrelUtil::instance()->isCompanyAccount();
    const auto makeRows = [this](QWidget* parent) {
        m_userCard = new NarvBoxUserInfoActionWidget(parent);
        m_userCard->setSource(source());
        m_membershipRow = new NarvPrivilegeIconActionWidget(parent);
        m_membershipRow->setCsource(m_csource);
        m_membershipRow->setRenewalPosition(m_renewalPosition);
        m_membershipRow->setSource(source());
        connectRow(m_userCard);
        connectRow(m_membershipRow);
    };
    if (userpanel::isCardBackgroundEnabled()) {
        setFixedWidth(px(240));
        m_themeHeader = new UserPanelThemeWidget(this);
        makeRows(m_themeHeader);
        auto* layout = new QVBoxLayout(m_themeHeader);
        layout->setSpacing(0);
        if (fixedCardHeights) {
            layout->setContentsMargins(0, 0, 0, 0);
            m_userCard->setFixedHeight(px(72));
            m_membershipRow->setFixedHeight(px(38));
        }
        layout->addWidget(m_userCard);
        layout->addWidget(m_membershipRow);
        connect(this, &NarvBoxUserInfoMenuBase::hideMenu, m_userCard, &NarvBoxUserInfoActionWidget::onIdLabelHide);
        addWidgetRow(m_userCard);
        addWidgetRow(m_membershipRow);
        return;
    }
    makeRows(this);
    addWidgetRow(m_userCard);
    addSeparatorAction();
    if (withMembership) {
        addWidgetRow(m_membershipRow);
        addSeparatorAction();
    } else {
        // Hidden rather than left out: showEvent posts its usage event only when m_membershipRow
        // is set, and asks it for the upgrade status.
        m_membershipRow->hide();
    }
}

void NarvBoxUserInfoMenuBase::addStorageRow()
{
    m_storageRow = new NarvBoxSpaceInfoActionWidget(this);
    connectRow(m_storageRow);
    connect(m_storageRow, &NarvBoxSpaceInfoActionWidget::heightChanged, this,
            &NarvBoxUserInfoMenuBase::onSpaceActionHeightChanged);
    addWidgetRow(m_storageRow);
}

void NarvBoxUserInfoMenuBase::addShortcutRow()
{
    m_shortcutAction = addTextRow(tr("Add desktop shortcuts"), "add_desktop_link", {12, 6, 8, 6},
                                  &NarvBoxUserInfoMenuBase::onAddShortcut);
}

void NarvBoxUserInfoMenuBase::postGeneralEvent(const QString& name, const QHash<QString, QString>& fields)
{
    QHash<QString, QString> all = fields;
    // Inserted last, so the menu's own source replaces any "source" among the fields passed in.
    all.insert("source", source());
    narvbox::postUsageEvent(name, all);
}

// The toast appears only on success, while the usage event and the closing of the menu follow
// either way.
void NarvBoxUserInfoMenuBase::onAddShortcut()
{
    if (narvbox::NarvBoxHelper::createDesktopShortcut()) {
        // Over the main window, since the menu goes at once.
        QWidget* owner = narvbox::mainWindow() ? static_cast<QWidget*>(narvbox::mainWindow()) : this;
        auto* toast = new NarvBoxToast(owner);
        toast->setFixedSize(px(466, 40));
        toast->setText(tr("create shortcut success"));
        toast->setDuration(2000);
        toast->show();
    }
    postGeneralEvent("narvbox_mainbox_selfpanel_shortcut_click", withUserType());
    emit hideMenu();
}

void NarvBoxUserInfoMenuBase::onOpenCloudServicesPage()
{
    narvbox::NarvBoxHelper::openCloudServicesPage(source());
    postGeneralEvent("narvbox_mainbox_selfpanel_mycloudserviceclick", withUserType());
    emit hideMenu();
}

void NarvBoxUserInfoMenuBase::onFeedback()
{
    postGeneralEvent("narvbox_mainbox_selfpanel_feedbackclick", {});
    narvbox::NarvBoxHelper::openFeedbackPage(m_feedbackAppName, kFeedbackProductId, m_feedbackProductName, {},
                                             !userpanel::isCardBackgroundEnabled(), false);
    emit hideMenu();
}

void NarvBoxUserInfoMenuBase::onSetting()
{
    postGeneralEvent("narvbox_mainbox_selfpanel_settingclick", {});
    narv::drel::NotifyShowSettingsArg argument;
    argument.callFrom = "narvbox";
    argument.__set_targetTab(m_settingsTab.toStdString());
    typedRequest("notifyShowSettings", argument).send();
    emit hideMenu();
}

void NarvBoxUserInfoMenuBase::onLogOut()
{
    // Posted before the logout, so that the user type is read while the account is still signed
    // in.
    postGeneralEvent("narvbox_mainbox_selfpanel_logoutclick", withUserType());
    KDrelUtil::instance()->logout(kLogoutSource);
    emit hideMenu();
}

void NarvBoxUserInfoMenuBase::onLoginDeviceManager()
{
    narvbox::NarvBoxHelper::openAccountSecurityPage();
    postGeneralEvent("narvbox_mainbox_selfpanel_acctscyclick", withUserType());
    emit hideMenu();
}

void NarvBoxUserInfoMenuBase::onPublicAccount()
{
    // The menu goes first, so that what comes is not left behind it.
    emit hideMenu();
    // The public account's codes lead to subscriptions of an online account, and this installation has none to scan.
    cloud::showNotOffered(tr("Narv public account"));
    postGeneralEvent("narvbox_mainbox_selfpanel_mpclick", withUserType());
}

void NarvBoxUserInfoMenuBase::onSwitchAccount()
{
    // The menu closes before the account list is asked for, and it closes even when there is no
    // cloud service to ask.
    emit hideMenu();
    if (narvbox::cloudSvr())
        NarvBoxCloudSvr::showAccountListDlg("narvbox").send();
}

void NarvBoxUserInfoMenuBase::onHideMenu()
{
    // hideMenu may arrive when the menu is already hidden, for instance when a derived
    // onSwitchAccount emits it a second time; the test makes that harmless.
    if (isVisible())
        hide();
}

void NarvBoxUserInfoMenuBase::onSpaceActionHeightChanged()
{
    if (QCoreApplication::instance()) {
        // A resize event with the size unchanged makes the menu lay out its rows again. sendEvent
        // delivers it before returning, so the event may live on the stack and sizeHint() below
        // already counts the new row heights.
        QResizeEvent resize(QSize(), size());
        QCoreApplication::sendEvent(this, &resize);
    }
    setFixedHeight(sizeHint().height());
}

void NarvBoxUserInfoMenuBase::onCloudStorageUpdate(quint64 used, quint64 total)
{
    if (m_storageRow)
        m_storageRow->onCloudStorageUpdate(used, total);
}

// A logout clears the flag, so the next login decides anew whether the cloud services row is
// shown.
void NarvBoxUserInfoMenuBase::onUserLoginStatusChange(bool loggedIn)
{
    if (loggedIn)
        decideCloudServices();
    else
        m_cloudServicesDecided = false;
}

void NarvBoxUserInfoMenuBase::onUserVipInfoUpdate()
{
    const NarvBoxCloudSvr* service = narvbox::cloudSvr();
    // While the flags are unset the card is left alone and keeps its badge as it is.
    if (m_userCard && service && service->vipFlags() != NarvBoxCloudSvr::VipUnset)
        m_userCard->onUserVipInfoUpdate();
}

void NarvBoxUserInfoMenuBase::onSigExpiredWithinSetDaysCount(quint32, quint32) { }
void NarvBoxUserInfoMenuBase::onSigExpiringWithinSetDaysCount(quint32, quint32) { }
void NarvBoxUserInfoMenuBase::onSigExpireWithoutCdnSetDays() { }

void NarvBoxUserInfoMenuBase::onSigExpireDaysCount(quint32 userType, quint32 days, bool expired)
{
    // Only the card background has a theme header; in the classic look the expiry is not passed
    // on.
    if (m_themeHeader)
        m_themeHeader->setExpireInfo(userType, days, expired);
}

// Decides once until a logout or a rebuild clears the flag. The row is hidden for a company
// account, and also for a login that has companyCloudDrive without companyAccount; otherwise it is
// shown.
void NarvBoxUserInfoMenuBase::decideCloudServices()
{
    if (m_cloudServicesDecided)
        return;
    m_cloudServicesDecided = true;
    if (!m_cloudServicesRow || !m_cloudServicesAction)
        return;
    const NarvBoxCloudSvr* service = narvbox::cloudSvr();
    bool shown = !KDrelUtil::instance()->isCompanyAccount();
    if (service && service->loginInfo().companyCloudDrive && !service->loginInfo().companyAccount)
        shown = false;
    // The action and its widget change together, and the height is then fitted, since a fixed
    // height does not follow a row that comes or goes.
    m_cloudServicesAction->setVisible(shown);
    m_cloudServicesRow->setVisible(shown);
    onSpaceActionHeightChanged();
}

void NarvBoxUserInfoMenuBase::enterEvent(QEvent* event)
{
    NarvBoxMenu::enterEvent(event);
    emit entered();
}

// Does nothing before the rows are first built or while the kind of account is the same. Otherwise
// it empties the menu and has initActions build it anew for the current account.
void NarvBoxUserInfoMenuBase::rebuildRowsForAccount()
{
    if (!m_userCard || KDrelUtil::instance()->isCompanyAccount() == m_builtForCompany)
        return;
    // The actions take their rows with them.
    clear();
    delete m_themeHeader;
    // The old widgets are gone, so the pointers are cleared before initActions. A menu that does
    // not create some row this time must find null there, not the address of a deleted one.
    m_themeHeader = nullptr;
    m_userCard = nullptr;
    m_membershipRow = nullptr;
    m_storageRow = nullptr;
    m_cloudServicesRow = nullptr;
    m_cloudServicesAction = nullptr;
    m_switchAccountRow = nullptr;
    m_switchAccountAction = nullptr;
    // The new cloud services row has had no decision yet; with the flag still set it would stay
    // visible for an account that should not see it.
    m_cloudServicesDecided = false;
    initActions();
    setFixedHeight(sizeHint().height());
}

void NarvBoxUserInfoMenuBase::showEvent(QShowEvent* event)
{
    // Has to come first, because everything below reads the rows and would otherwise work on those
    // of the previous kind of account.
    rebuildRowsForAccount();
    if (narvbox::cloudSvr() && m_storageRow && m_membershipRow) {
        postGeneralEvent("narvbox_mainbox_selfpanel_show",
                         withUserType({{"memberupgradestatus", m_membershipRow->memberUpgradeStatus()},
                                       {"spacelowstatus", m_storageRow->isAlmostFull() ? "true" : "false"}}));
    }
    if (m_shortcutAction) {
        if (!narvbox::NarvBoxHelper::desktopShortcutExists()) {
            postGeneralEvent("narvbox_mainbox_selfpanel_shortcut_show", withUserType());
        } else {
            removeAction(m_shortcutAction);
            delete m_shortcutAction;
            onSpaceActionHeightChanged();
        }
    }
    // Covers a login that happened before this menu was connected, when no login signal came to
    // trigger the decision.
    decideCloudServices();
    if (m_switchAccountAction) {
        const bool signedIn = KDrelUtil::instance()->isLogined();
        // Switching is offered only to a signed-in user. The row needs no null test of its own, as
        // addSwitchAccountRow sets it together with the action.
        m_switchAccountAction->setVisible(signedIn);
        m_switchAccountRow->setVisible(signedIn);
        onSpaceActionHeightChanged();
    }
    NarvBoxMenu::showEvent(event);
    NarvBoxMessageRouter* router = NarvBoxMessageRouter::instance();
    // The answer comes later through sigGetStorageInfoFinished, so until then the storage row
    // shows what it had before.
    router->requestStorageInfo();
    if (KDrelUtil::instance()->isCompanyAccount())
        router->requestCompanyVipInfo();
}
