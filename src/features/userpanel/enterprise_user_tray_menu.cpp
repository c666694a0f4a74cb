/*
 * Builds the account panel as a QMenu of widget actions: a user card, a space section and one
 * container that holds the clickable rows. Role and site decide which rows are seen. The role
 * comes from the shared enterprise config, read once while building and again with each package
 * signal; showRowsForRole() turns it into row visibility and then fits the panel to its new size.
 * Showing the panel requests fresh records, so a package signal that follows updates a panel
 * already on screen. A row's handler opens its target and hides the panel.
 */
#include "features/userpanel/enterprise_user_tray_menu.h"

#include "cloudclient/drel_util.h"
#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "core/helpers/module_paths.h"
#include "core/helpers/shell_pages.h"
#include "features/userpanel/enterprise_cloud_space_widget.h"
#include "features/userpanel/enterprise_info_config.h"
#include "features/userpanel/enterprise_menu_items.h"
#include "features/userpanel/enterprise_user_card.h"
#include "platform/runtime/product.h"
#include "platform/ui/lite_style.h"
#include "platform/ui/widgets/separator_widget.h"
#include "platform/ui/widgets/shadow_border.h"
#include "routers/message_router.h"
#include "uikit/draw/draw_helper.h"

#include <QApplication>
#include <QPainter>
#include <QResizeEvent>

namespace Draw = PyraLiteUi::KDrawHelper;

namespace {

const char kLogoutSource[] = "appLogout-detailLoginSrc=;loginPage=;bizSrc=|||vip|dl_narvbox";
const char kFeedbackEntry[] = "entry/narvboxEntUserTrayFeedback";
/// Roles below this one administer the company.
constexpr int kMemberRole = 3;

// An empty domain URL counts as "not configured". Row visibility and openOnSite() both rest on
// this test.
bool hasSite(const QString& key)
{
    return !narvbox::NarvBoxHelper::domainUrl(key).isEmpty();
}

// Does nothing for a site that is not configured, so the public slots can be called even while
// their row is hidden. The path is appended as it is and has to bring its own leading slash.
void openOnSite(const QString& key, const QString& path)
{
    if (hasSite(key))
        narvbox::NarvBoxHelper::openUrlInHostBrowser(narvbox::NarvBoxHelper::domainUrl(key) + path);
}

// The product switch is read once per process and kept. The second condition is asked again on
// each call, but not when the switch is off.
bool feedbackInHostBrowser()
{
    static const bool cardBackground = qzr::product::getFuncSwitchState("cardBackgroundPersonlPanel", true);
    return cardBackground && qzr::kcmc::support("cardBackgroundPersonlPanel");
}

} // namespace

KNarvBoxEnterpriseUserTrayMenu::KNarvBoxEnterpriseUserTrayMenu(QWidget* parent)
    : QMenu(parent)
{
    setAttribute(Qt::WA_Hover);
    // The corners outside the rounded rectangle of paintEvent() stay transparent through this.
    setAttribute(Qt::WA_TranslucentBackground);
    // The window manager draws no shadow of its own: the shadow border does.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::NoDropShadowWindowHint);
    KNarvBoxEnterpriseInfoConfig::instance();
    setContentsMargins(px(8, 8, 8, 8));
    initActions();
}

// The order of the addAction() calls is the order on screen. m_menuItemAction has to exist before
// initMenuItems(), because appendRow() asks it for the container that takes the rows.
void KNarvBoxEnterpriseUserTrayMenu::initActions()
{
    m_userInfoAction = new KEnterpriseUserInfoWidgetAction(this);
    addAction(m_userInfoAction);
    addSpacing(px(8));
    m_cloudSpaceAction = new KEnterpriseCloudSpaceWidgetAction(this);
    addAction(m_cloudSpaceAction);
    addSpacing(px(8));
    m_menuItemAction = new KEnterpriseMenuItemWidgetAction(this);
    addAction(m_menuItemAction);
    initMenuItems();

    m_shadowBorder = new KLiteShadowBorder(this, false, 12);
    // The same theme hint as in paintEvent(), so that the shadow follows the corners of the
    // painted background.
    m_shadowBorder->setRadius(px(Draw::getHintFromTheme(metaObject()->className(), "borderRadius", 0)));
}

// The height is taken as already scaled, as in addSpacing(px(8)); anything below 1 becomes a
// scaled 6.
void KNarvBoxEnterpriseUserTrayMenu::addSpacing(int height)
{
    addAction(new KSpaceWidgetAction(this, height < 1 ? px(6) : height));
}

// Without a container or its layout the row is not laid out, and rows() will not find it.
void KNarvBoxEnterpriseUserTrayMenu::appendRow(QWidget* row)
{
    KEnterpriseMenuItemWidget* box = m_menuItemAction->container(this);
    if (!box || !box->itemLayout())
        return;
    box->itemLayout()->addWidget(row);
    box->update();
}

// The handler runs with the menu as context object, so the connection ends with the menu. Hiding
// the panel is left to the handler. The returned row can be kept when its visibility has to change
// later.
KEnterpriseUserTrayMenuItemWidget* KNarvBoxEnterpriseUserTrayMenu::addMenuItem(const QString& text,
                                                                               std::function<void()> handler)
{
    auto* row = new KEnterpriseUserTrayMenuItemWidget(this, text);
    connect(row, &KEnterpriseUserTrayMenuItemWidget::clicked, this, std::move(handler));
    appendRow(row);
    return row;
}

// Rows are appended, so creation order is the order from top to bottom: the pages of the company,
// the separator, then the account rows.
void KNarvBoxEnterpriseUserTrayMenu::initMenuItems()
{
    // Rows that lead to a site are offered only where that site is configured.
    m_memberRow = new KEnterpriseMemberWidget(this, tr("Enterprise Mamber"));
    connect(m_memberRow, &KEnterpriseUserTrayMenuItemWidget::clicked, this, [this] {
        onOpenAddressBook();
        emit reportInfo("member");
        hide();
    });
    // Besides a click, the member row has a signal of its own that closes the panel.
    connect(m_memberRow, &KEnterpriseMemberWidget::hideMenu, this, &QWidget::hide);
    appendRow(m_memberRow);

    m_cloudServicesRow = addMenuItem(tr("Enterprise Cloud Services"), [this] {
        onOpenEnterpriseCloudServices();
        emit reportInfo("yun_educate");
        hide();
    });
    // Depends on the site alone, not on the role, and is set once; showRowsForRole() merely reads
    // the result for the separator.
    m_cloudServicesRow->setVisible(hasSite("plus"));

    m_backstageRow = new KEnterpriseUserTrayMenuItemWidget(this, tr("Enterprise Manage Backstage"));
    connect(m_backstageRow, &KEnterpriseUserTrayMenuItemWidget::clicked, this, [this] {
        onOpenBackstage();
        emit reportInfo("backstage");
        hide();
    });
    appendRow(m_backstageRow);

    // Stays null when there is no container, which is why showRowsForRole() checks it before use.
    if (KEnterpriseMenuItemWidget* box = m_menuItemAction->container(this); box && box->itemLayout()) {
        m_separator = new KLiteSperatorWidget(box, Qt::Horizontal);
        m_separator->setSeparatorMargins(QMargins(8, 0, 8, 0));
        box->itemLayout()->addWidget(m_separator);
    }

    // Decided once, while the panel is built: a hidden entry or a missing site means that the row
    // is never created, not that it is created and hidden.
    if (!qzr::kentrycontrol::isEntryNeedHide(kFeedbackEntry) && hasSite("get"))
        addMenuItem(tr("FeedBack"), [this] { onFeedback(); });
    addMenuItem(tr("Switch account"), [this] {
        if (narvbox::cloudSvr())
            NarvBoxCloudSvr::showAccountListDlg("narvbox").send();
        hide();
    });
    addMenuItem(tr("&Exit"), [this] {
        PyraLiteUi::KDrelUtil::instance()->logout(kLogoutSource);
        hide();
    });

    // The signal covers later changes of the role; the direct call at the end applies the role the
    // config holds now, so the rows are right before any signal comes.
    auto* config = KNarvBoxEnterpriseInfoConfig::instance();
    connect(config, &KNarvBoxEnterpriseInfoConfig::requestedEnterprisePackageConfig, this,
            [this](const KNarvBoxEnterprisePackageInfo& info) { showRowsForRole(info.role); });
    showRowsForRole(config->package().role);
}

// Role 2 is below kMemberRole (3) and administers: with "sarnex" configured and "work" not, the
// member row shows and the backstage row stays hidden. Role 3 hides both, and the separator
// remains only if the cloud services row is there.
void KNarvBoxEnterpriseUserTrayMenu::showRowsForRole(int role)
{
    const bool administers = role < kMemberRole;
    if (m_memberRow)
        m_memberRow->setVisible(administers && hasSite("sarnex"));
    if (m_backstageRow)
        m_backstageRow->setVisible(administers && hasSite("work"));
    // isHidden() tells what was set on the row itself. isVisible() would be false for each row
    // while the panel is not on screen, as during construction, and the separator would vanish.
    if (m_separator)
        m_separator->setVisible((m_memberRow && !m_memberRow->isHidden())
                                || (m_cloudServicesRow && !m_cloudServicesRow->isHidden())
                                || (m_backstageRow && !m_backstageRow->isHidden()));
    // Rows that appear or disappear change the height needed, so the fixed size has to be worked
    // out again.
    onCloudSpaceWidgetUpdated();
}

// Reports before it opens the page. The two calls differ in their last two flags alone.
void KNarvBoxEnterpriseUserTrayMenu::onFeedback()
{
    emit reportInfo("feedback");
    if (feedbackInHostBrowser())
        narvbox::NarvBoxHelper::openFeedbackPage("newnarvbox", "1000060", "narvbox", {}, false, true);
    else
        narvbox::NarvBoxHelper::openFeedbackPage("newnarvbox", "1000060", "narvbox", {}, true, false);
    hide();
}

// Walks the layout, not the child widgets, to keep the order on screen. The cast drops the
// separator. Hidden rows keep their place in a layout and are therefore returned too.
QList<KEnterpriseUserTrayMenuItemWidget*> KNarvBoxEnterpriseUserTrayMenu::rows() const
{
    QList<KEnterpriseUserTrayMenuItemWidget*> found;
    KEnterpriseMenuItemWidget* box = m_menuItemAction ? m_menuItemAction->container(nullptr) : nullptr;
    if (!box || !box->itemLayout())
        return found;
    for (int i = 0; i < box->itemLayout()->count(); ++i) {
        if (auto* row = qobject_cast<KEnterpriseUserTrayMenuItemWidget*>(box->itemLayout()->itemAt(i)->widget()))
            found << row;
    }
    return found;
}

// Compares the whole text, case included, and the first match from the top wins. A row that is
// found may still be hidden for the present role.
KEnterpriseUserTrayMenuItemWidget* KNarvBoxEnterpriseUserTrayMenu::row(const QString& text) const
{
    for (KEnterpriseUserTrayMenuItemWidget* row : rows()) {
        if (row->text() == text)
            return row;
    }
    return nullptr;
}

// Has to run after anything that alters the height of the content, since the panel has a fixed
// size and does not grow by itself.
void KNarvBoxEnterpriseUserTrayMenu::onCloudSpaceWidgetUpdated()
{
    // QMenu caches the rectangles of its actions and recomputes them on a resize event. Sending
    // one by hand, at the unchanged size, makes sizeHint() below count the present content.
    // sendEvent() is synchronous, so the new rectangles are ready by then.
    QResizeEvent resize(QSize(), size());
    QApplication::sendEvent(this, &resize);
    // The width too: its host shows it as a window, which would otherwise take no more than a part of the screen.
    setFixedSize(sizeHint());
}

void KNarvBoxEnterpriseUserTrayMenu::onOpenEnterpriseCloudServices()
{
    openOnSite("plus", "/fab/cloud-edu/?from=profile_yunpan");
}

void KNarvBoxEnterpriseUserTrayMenu::onOpenAddressBook()
{
    openOnSite("sarnex", "/contact");
}

// The company id is read at the time of the click. An id of 42 gives
// "/base/space/report/usage?comp_id=42"; without a cloud service the value after "=" stays empty.
void KNarvBoxEnterpriseUserTrayMenu::onOpenBackstage()
{
    QString company;
    if (const NarvBoxCloudSvr* service = narvbox::cloudSvr()) {
        KCompanyInfoCache info;
        service->getUserCompanyInfo(info);
        company = info.companyId;
    }
    openOnSite("work", "/base/space/report/usage?comp_id=" + company);
}

// Adds its own reactions and then hands each event on to QMenu, which still needs them for its own
// handling.
bool KNarvBoxEnterpriseUserTrayMenu::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Enter:
        emit entered();
        break;
    case QEvent::Leave:
        hide();
        break;
    // The requests do not hold up the showing: the panel appears with the records already held,
    // and a package signal later passes through showRowsForRole().
    case QEvent::Show: {
        auto* config = KNarvBoxEnterpriseInfoConfig::instance();
        config->refreshPackageInfo();
        config->requestHeadConfig();
        config->requestSpaceConfig();
        if (NarvBoxMessageRouter* router = NarvBoxMessageRouter::instance())
            router->requestStorageInfo();
        break;
    }
    default:
        break;
    }
    return QMenu::event(event);
}

// Replaces the painting of QMenu entirely, so no style frame or item background is drawn; the
// widgets of the actions paint themselves. Colours are looked up under the class name, and one
// that the theme lacks leaves out the border or the fill.
void KNarvBoxEnterpriseUserTrayMenu::paintEvent(QPaintEvent*)
{
    const QString theme = metaObject()->className();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int radius = px(Draw::getHintFromTheme(theme, "borderRadius", 0));
    const QColor border = Draw::getColorFromTheme(theme, "border");
    painter.setPen(border.isValid() ? QPen(border) : QPen(Qt::NoPen));
    const QColor background = Draw::getColorFromTheme(theme, "background");
    painter.setBrush(background.isValid() ? QBrush(background) : QBrush(Qt::NoBrush));
    // A pen one pixel wide is centred on its path. Moving the path in by half a pixel puts the
    // line on whole pixels: at a width of 200 it runs from 0.5 to 199.5 and is not cut off at the
    // edge.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}
