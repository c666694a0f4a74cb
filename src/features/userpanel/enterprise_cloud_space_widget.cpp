/*
 * Shows a company account's cloud space as a title, a link and a usage bar, and wraps them as a
 * menu action. Figures come from the stored settings, the account or the package reply, and all
 * pass through setSpaceInfo, which updates the text, the bar and the link together. The link's
 * text, its visibility and its click are decided in three methods that test the same conditions in
 * the same order, so a change to one must be made in the others. Clicks hide the menu first and
 * then open a page or send a request; signals carry this to the tray menu.
 */
#include "features/userpanel/enterprise_cloud_space_widget.h"

#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "core/helpers/module_paths.h"
#include "core/helpers/shell_pages.h"
#include "core/helpers/widgets.h"
#include "core/request.h"
#include "core/settings/user_panels.h"
#include "features/userpanel/enterprise_info_config.h"
#include "features/userpanel/enterprise_user_tray_menu.h"
#include "features/userpanel/panel_functions.h"
#include "platform/cloud/account_sdk.h"
#include "platform/ui/lite_style.h"
#include "platform/ui/widgets/clickable_label.h"
#include "uikit/draw/draw_helper.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace Draw = PyraLiteUi::KDrawHelper;

namespace {

/// Totals below this are no answer of the service.
constexpr qint64 kLeastTotal = 1024;
// In unscaled units; px() turns them into pixels where they are used.
constexpr int kBarWidth = 244;
constexpr int kBarHeight = 6;

void setLabelColors(KLiteClickableLabel* label, const QColor& normal, const QColor& hover)
{
    QPalette palette = label->palette();
    // An invalid colour leaves the label's text colour as it is, which the title uses because
    // updateSpaceText sets its colour later.
    if (normal.isValid())
        palette.setColor(QPalette::Text, normal);
    palette.setColor(QPalette::Highlight, hover);
    palette.setColor(QPalette::Link, hover);
    label->setPalette(palette);
}

QString companyId()
{
    const NarvBoxCloudSvr* service = narvbox::cloudSvr();
    // Without the service the ID is empty, and callers go on with that.
    if (!service)
        return {};
    KCompanyInfoCache company;
    service->getUserCompanyInfo(company);
    return company.companyId;
}

} // namespace

QSize KEnterpriseSpaceBar::sizeHint() const
{
    return px(kBarWidth, kBarHeight);
}

void KEnterpriseSpaceBar::setFillRatio(double ratio)
{
    m_fillRatio = ratio;
    update();
}

void KEnterpriseSpaceBar::paintEvent(QPaintEvent*)
{
    // The class name is the key under which the theme keeps the bar's colours and radius, so
    // renaming the class would lose them.
    const QString theme = metaObject()->className();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const int radius = px(Draw::getHintFromTheme(theme, "borderRadius", 0));
    painter.setBrush(Draw::getColorFromTheme(theme, "background"));
    painter.drawRoundedRect(QRect(0, 0, px(kBarWidth), px(kBarHeight)), radius, radius);

    // The width is cut to whole units before scaling: a ratio of 0.5 gives 122 of 244.
    const QRect fill(0, 0, px(int(m_fillRatio * kBarWidth)), px(kBarHeight));
    // From 0.8 on the bar has one flat colour: 0.85 takes "not-enough" and 0.95 takes
    // "almost-full". Below that it gets the gradient.
    if (m_fillRatio >= 0.8) {
        painter.setBrush(Draw::getColorFromTheme(theme, m_fillRatio >= 0.9 ? "almost-full" : "not-enough"));
        painter.drawRoundedRect(fill, radius, radius);
        painter.setRenderHint(QPainter::Antialiasing, false);
        return;
    }
    QLinearGradient gradient(0, 0, m_fillRatio * kBarWidth, 0);
    gradient.setColorAt(0, Draw::getColorFromTheme(theme, "normal-begin"));
    gradient.setColorAt(1, Draw::getColorFromTheme(theme, "normal-end"));
    painter.setBrush(gradient);
    painter.drawRoundedRect(fill, radius, radius);
}

KEnterpriseCloudSpaceWidget::KEnterpriseCloudSpaceWidget(QWidget* parent)
    : QWidget(parent)
{
    initUi();
    auto* config = KNarvBoxEnterpriseInfoConfig::instance();
    // Connected before the first figures are set, so a reply that arrives later updates what is
    // already shown.
    connect(config, &KNarvBoxEnterpriseInfoConfig::requestedEnterpriseSpaceConfig, this,
            &KEnterpriseCloudSpaceWidget::updateManageLabel);
    connect(config, &KNarvBoxEnterpriseInfoConfig::requestedEnterprisePackageConfig, this,
            [this](const KNarvBoxEnterprisePackageInfo& info, bool fromReply) {
                // Without the share's figures of the reply, the account's own tell the space as it shows it.
                if (fromReply)
                    setSpaceInfo(info.spaceUsed, info.spaceTotal, 0);
                else
                    refreshFromAccount(false);
            });
    // The stored figures are tried first, so that the widget has something to show before the
    // package reply arrives.
    refreshFromAccount(true);
}

void KEnterpriseCloudSpaceWidget::refreshFromAccount(bool storedFirst)
{
    auto* sdk = kacctoutsdk::KAccountSdkProxy::instance();
    const auto account = sdk ? sdk->enterpriseInfo() : std::nullopt;
    // Also covers a missing SDK, which leaves the account empty; past this line sdk can be used
    // without a test. The labels then keep what they showed.
    if (!account)
        return;
    if (storedFirst && updateWidgetByStoredInfo(sdk->currentUserId(), account->role))
        return;
    setSpaceInfo(qint64(account->usedSpace), qint64(account->totalSpace), account->spaceMode);
}

bool KEnterpriseCloudSpaceWidget::updateWidgetByStoredInfo(const QString& userId, int role)
{
    // Stored figures are kept per user, so they need an ID. For role 1 they are passed over, and
    // the account's own totals are shown.
    if (userId.isEmpty() || role == 1)
        return false;
    const qint64 used = narvbox::settings::allocatedSpaceUsed.forUser(userId).value();
    const qint64 total = narvbox::settings::allocatedSpaceTotal.forUser(userId).value();
    // A negative value in either figure means that the pair cannot be used, and the caller falls
    // back to the account.
    if (used < 0 || total < 0)
        return false;
    setSpaceInfo(used, total, 0);
    return true;
}

void KEnterpriseCloudSpaceWidget::initUi()
{
    auto* row = new QWidget(this);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(0);
    auto* logo = new QLabel(row);
    logo->setFixedSize(px(16, 16));
    logo->setPixmap(Draw::loadIcon("member_cloud_logo").pixmap(px(16, 16)));
    rowLayout->addWidget(logo);
    rowLayout->addSpacing(px(7));

    m_titleLabel = new KLiteClickableLabel(row);
    m_titleLabel->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    m_titleLabel->setText(tr("Enterprise space"));
    m_titleLabel->setHoverCursorMode(true);
    // The invalid first colour keeps the normal text colour; only the hover colour is set here.
    setLabelColors(m_titleLabel, {}, QColor("#3B94FC"));
    narvbox::NarvBoxHelper::setFontPixelSize(m_titleLabel, px(14));
    connect(m_titleLabel, &KLiteClickableLabel::labelClicked, this, &KEnterpriseCloudSpaceWidget::onSpaceLabelClicked);
    rowLayout->addWidget(m_titleLabel);
    rowLayout->addStretch();

    m_manageLabel = new KLiteClickableLabel(row);
    m_manageLabel->setAlignment(Qt::AlignVCenter | Qt::AlignRight);
    m_manageLabel->setHoverCursorMode(true);
    setLabelColors(m_manageLabel, QColor("#2453DE"), QColor("#4F87FE"));
    narvbox::NarvBoxHelper::setFontPixelSize(m_manageLabel, px(14));
    connect(m_manageLabel, &KLiteClickableLabel::labelClicked, this, &KEnterpriseCloudSpaceWidget::onManageBtnClicked);
    rowLayout->addWidget(m_manageLabel);

    m_spaceBar = new KEnterpriseSpaceBar(this);
    m_spaceBar->setFixedSize(m_spaceBar->sizeHint());
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    // The side margins fit the bar exactly: of the 268 units that createWidget gives the widget,
    // 12 on each side leave the bar's 244.
    layout->setContentsMargins(px(12), px(10), px(12), px(10));
    layout->addWidget(row);
    layout->addSpacing(px(4));
    layout->addWidget(m_spaceBar);
}

void KEnterpriseCloudSpaceWidget::setSpaceInfo(qint64 used, qint64 total, int spaceMode)
{
    // Kept as it is, without the limits put on the bar, since the link compares it with 0.9. A
    // total below kLeastTotal counts as 0, which also avoids dividing by zero.
    m_usageRatio = total >= kLeastTotal ? double(quint64(used)) / double(quint64(total)) : 0;
    updateSpaceText(used, total, spaceMode);
    if (m_spaceBar) {
        // In mode 2 the total is not shown, so a bar would have nothing to measure against; the
        // title then gives the used space alone.
        m_spaceBar->setVisible(spaceMode != 2);
        double fill = 0;
        // Any use at all shows as at least 5 percent: a ratio of 0.01 is drawn as 0.05, 12 units
        // wide. Use above the total, such as 1.2, fills the bar and no more. With nothing used, or
        // no valid total, the bar stays empty.
        if (used != 0 && total >= kLeastTotal)
            fill = qBound(0.05, double(quint64(used)) / double(quint64(total)), 1.0);
        m_spaceBar->setFillRatio(fill);
    }
    // The link's text follows the figures, so that it names what its click does.
    updateManageLabel();
    update();
}

void KEnterpriseCloudSpaceWidget::updateSpaceText(qint64 used, qint64 total, int spaceMode)
{
    if (!m_titleLabel)
        return;
    // The same limit as for the ratio: a smaller total is taken as a missing answer and shown as
    // an error in red. The colour is set in both branches, so a later good answer removes the red.
    if (total >= kLeastTotal) {
        const QString usedText = userpanel::spaceSizeText(quint64(used));
        m_titleLabel->setText(spaceMode == 2
                                  ? tr("Used space: %1").arg(usedText)
                                  : QStringLiteral("%1/%2 >").arg(usedText, userpanel::spaceSizeText(quint64(total))));
        narvbox::NarvBoxHelper::setPaletteColor(m_titleLabel, QPalette::Text, QColor("#3F4353"));
    } else {
        m_titleLabel->setText(tr("NetWork error"));
        narvbox::NarvBoxHelper::setPaletteColor(m_titleLabel, QPalette::Text, QColor("#EC5E5F"));
    }
}

void KEnterpriseCloudSpaceWidget::updateManageLabel()
{
    if (!m_manageLabel)
        return;
    // The text set by the company's policy comes first, then the role, then how full the space is.
    // At a ratio of 0.95, a role below 3 still gets "Manager".
    auto* config = KNarvBoxEnterpriseInfoConfig::instance();
    const KNarvBoxEnterpriseSpaceInfo space = config->space();
    const KNarvBoxEnterprisePackageInfo package = config->package();
    if (!space.buttonCopy.isEmpty())
        m_manageLabel->setText(space.buttonCopy);
    else if (package.role < 3)
        m_manageLabel->setText(tr("Manager"));
    else if (m_usageRatio > 0.9)
        m_manageLabel->setText(tr("Dilatation"));
    else
        m_manageLabel->setText(tr("Detail"));
    // A link that would lead nowhere, as without the company's site, is not offered.
    m_manageLabel->setVisible(manageLeadsSomewhere());
}

// Follows the branches of onManageBtnClicked and tests what each of them needs: an address, a site
// or the service.
bool KEnterpriseCloudSpaceWidget::manageLeadsSomewhere() const
{
    auto* config = KNarvBoxEnterpriseInfoConfig::instance();
    if (!config->space().buttonUrl.isEmpty())
        return true;
    if (config->package().role < 3)
        return !narvbox::NarvBoxHelper::domainUrl("work").isEmpty();
    if (m_usageRatio > 0.9)
        return narvbox::cloudSvr() != nullptr;
    return !narvbox::NarvBoxHelper::domainUrl("plus").isEmpty();
}

void KEnterpriseCloudSpaceWidget::onManageBtnClicked()
{
    auto* config = KNarvBoxEnterpriseInfoConfig::instance();
    // Copies, taken before any signal is sent, so that nothing a connected slot does can change
    // which branch is chosen below.
    const KNarvBoxEnterpriseSpaceInfo space = config->space();
    const KNarvBoxEnterprisePackageInfo package = config->package();
    const QString company = companyId();
    // The panel goes first, so that what comes is not left behind it.
    emit hideMenu();
    if (!space.buttonUrl.isEmpty()) {
        // The address goes out with the company's ID and is opened by whoever receives the signal,
        // not here.
        emit handlePolicyButtonUrl(space.buttonUrl, company);
        emit reportInfo("space_link");
    } else if (package.role < 3) {
        const QString work = narvbox::NarvBoxHelper::domainUrl("work");
        // An unknown site is passed as an empty address, since a path without its host would lead
        // nowhere. The click is reported only if the page opened.
        if (narvbox::NarvBoxHelper::openSitePage(work.isEmpty() ? QString()
                                                                : work + "/base/space/report/usage?comp_id=" + company,
                                                 m_manageLabel->text()))
            emit reportInfo("space_manage");
    } else if (m_usageRatio > 0.9) {
        // The request needs the service; without it the click ends with the menu hidden and is not
        // reported.
        if (!narvbox::cloudSvr())
            return;
        genericRequest("showPayGuideWindow", {{"payGuideType", "EnterpriseSpaceLimitGuide"},
                                              {"compId", company},
                                              {"preset", "space_full"},
                                              {"action", "yunpan"}})
            .send();
        emit reportInfo("space_expansion_click");
    } else {
        const QString plus = narvbox::NarvBoxHelper::domainUrl("plus");
        if (narvbox::NarvBoxHelper::openSitePage(
                plus.isEmpty() ? QString() : plus + "/fab/cloud-edu/?from=profile_yunpan_space_detail",
                m_manageLabel->text()))
            emit reportInfo("space_detail");
    }
}

void KEnterpriseCloudSpaceWidget::onSpaceLabelClicked()
{
    // The panel goes first, so that what comes is not left behind it.
    emit hideMenu();
    const QString plus = narvbox::NarvBoxHelper::domainUrl("plus");
    // Follows the same rule as the link: no site gives an empty address, and only an opened page
    // is reported.
    if (narvbox::NarvBoxHelper::openSitePage(
            plus.isEmpty() ? QString() : plus + "/fab/cloud-edu/?from=profile_yunpan_space", tr("Enterprise space")))
        emit reportInfo("space");
}

void KEnterpriseCloudSpaceWidget::paintEvent(QPaintEvent* event)
{
    const QString theme = QStringLiteral("KEnterpriseCloudSpaceWidget");
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int radius = px(Draw::getHintFromTheme(theme, "borderRadius", 0));
    QPainterPath path;
    path.addRoundedRect(rect(), radius, radius);
    // Keeps the painting within the rounded corners; the area outside the path is left untouched.
    painter.setClipPath(path);
    painter.fillPath(path, Draw::getColorFromTheme(theme, "background"));
    QWidget::paintEvent(event);
}

QWidget* KEnterpriseCloudSpaceWidgetAction::createWidget(QWidget* parent)
{
    // One widget serves the action for good: a later call returns it whatever parent is passed, so
    // its signals are connected only once.
    if (m_widget)
        return m_widget;
    m_widget = new KEnterpriseCloudSpaceWidget(parent);
    m_widget->setFixedSize(px(268, 50));
    // The signals are wired only when the parent is the tray menu. In any other container the
    // widget still shows the space, but its clicks hide nothing and report nothing.
    if (auto* panel = qobject_cast<KNarvBoxEnterpriseUserTrayMenu*>(parent)) {
        connect(m_widget, &KEnterpriseCloudSpaceWidget::reportInfo, panel, &KNarvBoxEnterpriseUserTrayMenu::reportInfo);
        connect(m_widget, &KEnterpriseCloudSpaceWidget::handlePolicyButtonUrl, panel,
                &KNarvBoxEnterpriseUserTrayMenu::handlePolicyButtonUrl);
        connect(m_widget, &KEnterpriseCloudSpaceWidget::hideMenu, panel, &QWidget::hide);
    }
    return m_widget;
}

// A height of 0 stands for the default of 12 units, scaled by px(). Any other height is taken as
// it is, so the caller must pass it already scaled.
KSpaceWidgetAction::KSpaceWidgetAction(QObject* parent, int height)
    : QWidgetAction(parent)
    , m_height(height == 0 ? px(12) : height)
{
}

QWidget* KSpaceWidgetAction::createWidget(QWidget* parent)
{
    if (m_widget)
        return m_widget;
    auto* outer = new QWidget(parent);
    auto* inner = new QWidget(outer);
    // This inner widget gives the gap its height; the outer one only holds it and can be stretched
    // by the menu.
    inner->setFixedSize(px(6), m_height);
    auto* layout = new QHBoxLayout(outer);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(inner);
    // Lets the gap receive mouse moves with no button pressed, which a plain widget does not.
    outer->setMouseTracking(true);
    m_widget = outer;
    return outer;
}
