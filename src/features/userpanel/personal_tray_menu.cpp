/*
 * Builds the account panel as a menu of widget actions and carries out what its rows do. The
 * constructor styles the window, initActions() adds the user card, the cloud space and the box of
 * rows, and the size is fixed once they are in place. A release on a row emits clicked(), which
 * runs the row's handler and then passes on to sig_hideMenu and onHideMenu(). The handlers open
 * pages or call the cloud service, and those for feedback, contact, cloud services and sign-out
 * also post a usage event.
 */
#include "features/userpanel/personal_tray_menu.h"

#include "cloudclient/drel_util.h"
#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "core/helpers/module_paths.h"
#include "core/helpers/shell_pages.h"
#include "core/helpers/widgets.h"
#include "core/usage_event.h"
#include "features/userpanel/enterprise_cloud_space_widget.h"
#include "features/userpanel/panel_functions.h"
#include "features/userpanel/personal_material_link.h"
#include "platform/runtime/product.h"
#include "platform/ui/lite_style.h"
#include "platform/ui/widgets/separator_widget.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {

const char kLogoutSource[] = "appLogout-detailLoginSrc=;loginPage=;bizSrc=|||vip|dl_narvbox";

// The 'g' form writes whole numbers without a decimal point and fractions without trailing zeros,
// so 12 gives "12" and 1.5 gives "1.5", as a style sheet needs them.
QString number(double value)
{
    return QString::number(value, 'g');
}

bool hasSite(const QString& key)
{
    return !narvbox::NarvBoxHelper::domainUrl(key).isEmpty();
}

} // namespace

namespace userpanel {

void postPanelEvent(const QString& name, QHash<QString, QString> fields)
{
    fields.insert("source", QString());
    narvbox::postUsageEvent(name, fields);
}

void postCloudSyncboxClick(const QString& buttonName, const QString& entrance)
{
    narvbox::postUsageEvent("cloud_syncbox_click", {{"button_name", buttonName}, {"entrance", entrance}});
}

} // namespace userpanel

// ---- The box of rows

void KPersonalMenuItemWidget::initUi()
{
    setObjectName("personalRows");
    setAttribute(Qt::WA_StyledBackground);
    // The selector keeps radius and colour to the box; a sheet without one would pass down to the
    // rows and their labels as well.
    setStyleSheet(QStringLiteral("#personalRows { border-radius: %1px; background-color: #FFFFFF; }").arg(px(8)));
    auto* inner = new QWidget(this);
    m_rowLayout = new QVBoxLayout(inner);
    m_rowLayout->setContentsMargins(px(8, 8, 8, 8));
    m_rowLayout->setSpacing(px(4));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(inner);
}

// Asks the inner layout, which has the margins and the rows; the outer one adds nothing. Two rows
// of 32 with 4 between them and 8 above and below give a height of 84 before scaling. Until
// initUi() has run there is no such layout and the default applies.
QSize KPersonalMenuItemWidget::sizeHint() const
{
    return m_rowLayout ? m_rowLayout->sizeHint() : QWidget::sizeHint();
}

// Builds the box at the first call and hands out the same one while it exists, so parent counts
// only when the box is made. initUi() belongs inside the test: a second run would build another
// set of layouts on the same widget.
KPersonalMenuItemWidget* KPersonalMenuItemWidgetAction::container(QWidget* parent)
{
    if (!m_widget) {
        m_widget = new KPersonalMenuItemWidget(parent);
        m_widget->initUi();
    }
    return m_widget;
}

QWidget* KPersonalMenuItemWidgetAction::createWidget(QWidget* parent)
{
    return container(parent);
}

// ---- A row

KPersonalTrayMenuItemWidget::KPersonalTrayMenuItemWidget(QWidget* parent, const QString& text)
    : QWidget(parent)
    , m_text(text)
{
}

void KPersonalTrayMenuItemWidget::initUi()
{
    setFixedSize(px(260, 32));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("border-radius: %1px; background-color: #FFFFFF;").arg(px(6)));
    auto* inner = new QWidget(this);
    auto* label = new QLabel(m_text, inner);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet("QLabel {color: #232323;}");
    narvbox::NarvBoxHelper::setFontPixelSize(label, px(12));
    label->setFixedSize(px(228, 22));
    auto* innerLayout = new QHBoxLayout(inner);
    innerLayout->setSpacing(0);
    innerLayout->setContentsMargins(px(8, 6, 6, 8));
    innerLayout->addWidget(label);
    innerLayout->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(inner);
    setMouseTracking(true);
}

void KPersonalTrayMenuItemWidget::enterEvent(QEvent* event)
{
    if (!m_pressed) {
        setStyleSheet("background-color: #f1f1f1;");
        update();
    }
    QWidget::enterEvent(event);
}

void KPersonalTrayMenuItemWidget::leaveEvent(QEvent* event)
{
    m_pressed = false;
    setStyleSheet("background-color: white;");
    update();
    QWidget::leaveEvent(event);
}

void KPersonalTrayMenuItemWidget::mousePressEvent(QMouseEvent* event)
{
    m_pressed = true;
    setStyleSheet("background-color: #e6e6e6;");
    update();
    QWidget::mousePressEvent(event);
}

// The row goes back to its plain colour before the signal, because the panel hides within it. The
// handlers must not delete the row, as the base class is still called on it afterwards.
void KPersonalTrayMenuItemWidget::mouseReleaseEvent(QMouseEvent* event)
{
    m_pressed = false;
    setStyleSheet("background-color: white;");
    update();
    emit clicked();
    QWidget::mouseReleaseEvent(event);
}

// Hiding can cut a press short; with m_pressed left set, enterEvent() would skip the hover shade
// at the next showing.
void KPersonalTrayMenuItemWidget::hideEvent(QHideEvent* event)
{
    m_pressed = false;
    QWidget::hideEvent(event);
}

// ---- The panel

KNarvboxPersonalTrayMenu::KNarvboxPersonalTrayMenu(QWidget* parent)
    : QMenu(parent)
{
    // The window manager draws no shadow of its own: the shadow border does.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::NoDropShadowWindowHint);
    setStyleSheet(
        QStringLiteral("QMenu { font-size: %1px; width: %2px; background-color: #EDF2FC; "
                       "border: %3px solid #e0e0e0; border-radius: %4px; }"
                       "QMenu::item { padding: %5px %6px; color: #ffffff; }")
            .arg(number(px(12)), number(px(300)), number(px(1)), number(px(3)), number(px(22)), number(px(24))));
    setAttribute(Qt::WA_TranslucentBackground);
    setContentsMargins(px(11, 3, 12, 12));
    // The actions have to be in the menu before sizeHint() is read below. The size is then fixed,
    // so a row added later does not make the panel grow.
    initActions();
    connect(this, &KNarvboxPersonalTrayMenu::sig_hideMenu, this, &KNarvboxPersonalTrayMenu::onHideMenu);
    // Its host shows it as a window, which would otherwise take no more than a part of the screen.
    setFixedSize(sizeHint());
}

void KNarvboxPersonalTrayMenu::initActions()
{
    m_userInfoAction = new KPersonalUserInfoAction(this);
    m_userInfoAction->setProperty("isUserInfoAction", true);
    addAction(m_userInfoAction);
    addSpacing(px(8));
    m_cloudSpaceAction = new KUserCloudSpaceInfoAction(this);
    m_cloudSpaceAction->setProperty("isCloudSpaceInfo", true);
    addAction(m_cloudSpaceAction);
    addSpacing(px(8));
    m_menuItemAction = new KPersonalMenuItemWidgetAction(this);
    // The rows go in before the action joins the menu, so createWidget() hands over a filled box.
    // m_menuItemAction must exist by now, as addMenuItem() uses it without a test.
    initMenuItems();
    addAction(m_menuItemAction);
    m_shadowBorder = new KLiteShadowBorder(this, false, 8);
    m_shadowBorder->setRadius(px(3));
}

// A height below 1 stands for the usual gap of 6, scaled; a greater one is used as given, so the
// caller scales it.
void KNarvboxPersonalTrayMenu::addSpacing(int height)
{
    addAction(new KSpaceWidgetAction(this, height < 1 ? px(6) : height));
}

void KNarvboxPersonalTrayMenu::addMenuItem(const QString& text, std::function<void()> handler)
{
    KPersonalMenuItemWidget* box = m_menuItemAction->container(this);
    auto* row = new KPersonalTrayMenuItemWidget(this, text);
    row->initUi();
    // Qt calls slots in the order of connection; swapping these two would hide the panel before
    // the handler acts.
    connect(row, &KPersonalTrayMenuItemWidget::clicked, this, std::move(handler));
    connect(row, &KPersonalTrayMenuItemWidget::clicked, this, &KNarvboxPersonalTrayMenu::sig_hideMenu);
    if (box && box->rowLayout()) {
        box->rowLayout()->addWidget(row);
        box->update();
    }
}

void KNarvboxPersonalTrayMenu::initMenuItems()
{
    // Rows that lead to a site are offered only where that site is configured.
    addMenuItem(tr("Cloud Services"), [this] { onOpenCloudServicesPage(); });
    if (hasSite("sarnex"))
        addMenuItem(tr("Contact"), [this] { onOpenContact(); });
    if (KPersonalMenuItemWidget* box = m_menuItemAction->container(this); box && box->rowLayout()) {
        auto* separator = new KLiteSperatorWidget(box, Qt::Horizontal);
        separator->setSeparatorMargins(QMargins(8, 0, 8, 0));
        box->rowLayout()->addWidget(separator);
    }
    if (hasSite("get"))
        addMenuItem(tr("feedback"), [this] { onFeedback(); });
    addMenuItem(tr("Switch account"), [this] { onSwitchAccount(); });
    addMenuItem(tr("Sign Out"), [this] { onLogout(); });
}

// The separator shares the layout, so the cast is what tells a row from it. The box was made in
// initActions(), and asking for it with no parent just fetches it.
QList<KPersonalTrayMenuItemWidget*> KNarvboxPersonalTrayMenu::rows() const
{
    QList<KPersonalTrayMenuItemWidget*> found;
    KPersonalMenuItemWidget* box = m_menuItemAction ? m_menuItemAction->container(nullptr) : nullptr;
    if (!box || !box->rowLayout())
        return found;
    for (int i = 0; i < box->rowLayout()->count(); ++i) {
        if (auto* row = qobject_cast<KPersonalTrayMenuItemWidget*>(box->rowLayout()->itemAt(i)->widget()))
            found << row;
    }
    return found;
}

// The text is compared as shown, so it has to be the translated one; of two rows with the same
// text the upper one is found.
KPersonalTrayMenuItemWidget* KNarvboxPersonalTrayMenu::row(const QString& text) const
{
    for (KPersonalTrayMenuItemWidget* row : rows()) {
        if (row->text() == text)
            return row;
    }
    return nullptr;
}

void KNarvboxPersonalTrayMenu::onOpacity()
{
    setWindowOpacity(1.0);
}

void KNarvboxPersonalTrayMenu::onOpenCloudServicesPage()
{
    narvbox::NarvBoxHelper::openCloudServicesPage("s_source");
    userpanel::postCloudSyncboxClick("cloud_service", "inner_pannel");
}

void KNarvboxPersonalTrayMenu::onFeedback()
{
    userpanel::postPanelEvent("narvbox_mainbox_selfpanel_feedbackclick");
    narvbox::NarvBoxHelper::openFeedbackPage({}, "1000060", {}, {}, !userpanel::isCardBackgroundEnabled(), false);
}

void KNarvboxPersonalTrayMenu::onSwitchAccount()
{
    if (narvbox::cloudSvr())
        NarvBoxCloudSvr::showAccountListDlg("narvbox").send();
}

void KNarvboxPersonalTrayMenu::onLogout()
{
    if (!narvbox::cloudSvr())
        return;
    // The event goes first, while the user type is still that of the account being signed out.
    userpanel::postPanelEvent("narvbox_mainbox_selfpanel_logoutclick", {{"usertype", NarvBoxCloudSvr::userType()}});
    PyraLiteUi::KDrelUtil::instance()->logout(kLogoutSource);
}

void KNarvboxPersonalTrayMenu::onOpenContact()
{
    const QString site = narvbox::NarvBoxHelper::domainUrl("sarnex");
    if (site.isEmpty())
        return;
    KPersonalMaterialLink link;
    link.mode = KPersonalMaterialLink::WebLink;
    link.link = QStringLiteral("%1/contact").arg(site);
    userpanel::runMaterialLink(link);
    userpanel::postCloudSyncboxClick("contact", "inner_pannel");
}

void KNarvboxPersonalTrayMenu::onHideMenu()
{
    if (isVisible())
        hide();
}
