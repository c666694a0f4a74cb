/*
 * Builds and paints the rows of the enterprise menu: a rounded container, a clickable text row,
 * and a member row that adds a head count and an invite link. The clickable row keeps a pressed
 * and a hovered flag; mouse, leave and hide events change them, and painting turns them into a
 * fill colour. The member row takes its data from KNarvBoxEnterpriseInfoConfig, whose package and
 * permission signals refresh the count and the link. Both kinds of background share one painting
 * helper, which reads the corner radius from the theme.
 */
#include "features/userpanel/enterprise_menu_items.h"

#include "core/helpers/shell_pages.h"
#include "core/helpers/widgets.h"
#include "platform/runtime/product.h"
#include "platform/ui/lite_style.h"
#include "uikit/draw/draw_helper.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace Draw = PyraLiteUi::KDrawHelper;

namespace {

/// Fills the widget's rounded shape with \a color, the theme's radius of \a theme, and clips to it.
void paintRounded(QWidget* widget, QPainter& painter, const QString& theme, const QColor& color)
{
    painter.setRenderHint(QPainter::Antialiasing);
    const int radius = px(Draw::getHintFromTheme(theme, "borderRadius", 0));
    QPainterPath path;
    path.addRoundedRect(widget->rect(), radius, radius);
    // The clip stays on the painter after the return, so whatever the caller draws next with it is
    // cut to the rounded corners too. An invalid colour sets the clip but fills nothing.
    painter.setClipPath(path);
    if (color.isValid())
        painter.fillPath(path, color);
}

} // namespace

KEnterpriseMenuItemWidget::KEnterpriseMenuItemWidget(QWidget* parent)
    : QWidget(parent)
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(px(12), px(12), px(12), px(11));
    m_layout->setSpacing(px(4));
}

QSize KEnterpriseMenuItemWidget::sizeHint() const
{
    // The layout's hint includes its margins, so the container asks for more room as rows are
    // added to it.
    return m_layout ? m_layout->sizeHint() : QWidget::sizeHint();
}

void KEnterpriseMenuItemWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    paintRounded(this, painter, "KEnterpriseMenuItemWidget",
                 Draw::getColorFromTheme("KEnterpriseMenuItemWidget", "background"));
    QWidget::paintEvent(event);
}

// Creates the widget on the first call and returns the same one afterwards; \a parent counts only
// for the call that creates it. Content can thus be added before the menu asks for the widget
// through createWidget().
KEnterpriseMenuItemWidget* KEnterpriseMenuItemWidgetAction::container(QWidget* parent)
{
    if (!m_widget)
        m_widget = new KEnterpriseMenuItemWidget(parent);
    return m_widget;
}

QWidget* KEnterpriseMenuItemWidgetAction::createWidget(QWidget* parent)
{
    return container(parent);
}

KEnterpriseUserTrayMenuItemWidget::KEnterpriseUserTrayMenuItemWidget(QWidget* parent, const QString& text)
    : QWidget(parent)
    , m_text(text)
{
    initUi();
}

void KEnterpriseUserTrayMenuItemWidget::initUi()
{
    setFixedSize(px(244, 34));
    auto* label = new QLabel(m_text, this);
    // Plain text keeps Qt from reading the caption as markup: a name holding "<b>" is shown letter
    // for letter.
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet("color: rgba(13, 13, 13, 0.9); background-color: transparent;");
    narvbox::NarvBoxHelper::setFontPixelSize(label, px(14));
    m_layout = new QHBoxLayout(this);
    m_layout->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    m_layout->setSpacing(0);
    m_layout->setContentsMargins(px(8), px(6), px(6), px(8));
    m_layout->addWidget(label);
    setMouseTracking(true);
}

// Pressed wins over hovered, and the theme's background applies only when neither is set. The
// alphas are out of 255: 25 is about 10 percent and 15 about 6 percent.
QColor KEnterpriseUserTrayMenuItemWidget::fillColor() const
{
    if (m_pressed)
        return QColor(13, 13, 13, 25);
    if (m_hovered)
        return QColor(13, 13, 13, 15);
    return Draw::getColorFromTheme("KEnterpriseUserTrayMenuItemWidget", "background");
}

void KEnterpriseUserTrayMenuItemWidget::mousePressEvent(QMouseEvent* event)
{
    m_pressed = true;
    update();
    QWidget::mousePressEvent(event);
}

void KEnterpriseUserTrayMenuItemWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // The state is reset before clicked() goes out, so a slot that closes the menu leaves no
    // highlight behind. Hover is cleared as well, and the row stays plain until the pointer enters
    // again.
    m_pressed = m_hovered = false;
    update();
    emit clicked();
    QWidget::mouseReleaseEvent(event);
}

void KEnterpriseUserTrayMenuItemWidget::enterEvent(QEvent* event)
{
    // While the button is held the pressed colour stays, and no hover is recorded.
    if (!m_pressed) {
        m_hovered = true;
        update();
    }
    QWidget::enterEvent(event);
}

void KEnterpriseUserTrayMenuItemWidget::leaveEvent(QEvent* event)
{
    m_pressed = m_hovered = false;
    update();
    QWidget::leaveEvent(event);
}

void KEnterpriseUserTrayMenuItemWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    paintRounded(this, painter, "KEnterpriseUserTrayMenuItemWidget", fillColor());
    QWidget::paintEvent(event);
}

void KEnterpriseUserTrayMenuItemWidget::hideEvent(QHideEvent* event)
{
    // A row hidden under the pointer would otherwise still be highlighted when it is next shown.
    // No update() is needed, as showing the row paints it afresh.
    m_pressed = m_hovered = false;
    QWidget::hideEvent(event);
}

void KInvitelabel::mousePressEvent(QMouseEvent* event)
{
    KLiteClickableLabel::mousePressEvent(event);
    // Accepted after the base call, which could have ignored it. An ignored mouse event passes to
    // the parent, and the row would then take a click on the link for a click on itself.
    event->accept();
}

void KInvitelabel::mouseReleaseEvent(QMouseEvent* event)
{
    KLiteClickableLabel::mouseReleaseEvent(event);
    event->accept();
}

KEnterpriseMemberWidget::KEnterpriseMemberWidget(QWidget* parent, const QString& text)
    : KEnterpriseUserTrayMenuItemWidget(parent, text)
{
    // The base constructor has already run its own initUi(), which made the row layout and the
    // caption; this one adds to that layout and so has to come second.
    initUi();
}

void KEnterpriseMemberWidget::initUi()
{
    m_countLabel = new QLabel(this);
    m_countLabel->setContentsMargins(px(2), px(2), 0, 0);
    m_countLabel->setStyleSheet("background-color: transparent;");
    narvbox::NarvBoxHelper::setFontPixelSize(m_countLabel, px(12));
    rowLayout()->addWidget(m_countLabel);

    auto* config = KNarvBoxEnterpriseInfoConfig::instance();
    // The signal also carries spaceFromReply; the slot takes only the record, as Qt lets a slot
    // accept fewer arguments.
    connect(config, &KNarvBoxEnterpriseInfoConfig::requestedEnterprisePackageConfig, this,
            &KEnterpriseMemberWidget::onRequestedEnterprisePackageConfig);

    m_inviteLabel = new KInvitelabel(this);
    m_inviteLabel->setText(tr("Invite"));
    m_inviteLabel->setHoverCursorMode(true);
    QPalette palette = m_inviteLabel->palette();
    palette.setColor(QPalette::Text, QColor("#2453DE"));
    palette.setColor(QPalette::Highlight, QColor("#4F87FE"));
    palette.setColor(QPalette::Link, QColor("#4F87FE"));
    m_inviteLabel->setPalette(palette);
    // Hidden until an announcement shows that the person may invite.
    m_inviteLabel->hide();
    narvbox::NarvBoxHelper::setFontPixelSize(m_inviteLabel, px(12));
    connect(m_inviteLabel, &KLiteClickableLabel::labelClicked, this, [this] {
        narvbox::NarvBoxHelper::openStartPageRoute("CompanyInvite");
        emit hideMenu();
    });
    // The stretch takes up the free width, keeping the count beside the caption and pushing the
    // link to the right edge.
    rowLayout()->addStretch(1);
    rowLayout()->addWidget(m_inviteLabel);

    connect(config, &KNarvBoxEnterpriseInfoConfig::requestedEnterpriseInvitePermisson, this,
            &KEnterpriseMemberWidget::onRequestedEnterpriseInvitePermisson);
}

// With 5 members and a limit of 20 the row reads "(5/20)", with a limit of 0 it reads "(5)", and
// with no members the count is blank.
void KEnterpriseMemberWidget::onRequestedEnterprisePackageConfig(const KNarvBoxEnterprisePackageInfo& info)
{
    if (m_countLabel) {
        // The account may not tell the company's figures: then the row shows none rather than made-up ones.
        if (info.memberCount <= 0)
            m_countLabel->clear();
        else if (info.memberLimit <= 0)
            m_countLabel->setText(QStringLiteral("(%1)").arg(info.memberCount));
        else
            m_countLabel->setText(QStringLiteral("(%1/%2)").arg(info.memberCount).arg(info.memberLimit));
    }
    // The config works out the permission again on each refresh, so a package announcement may
    // change the link as well as the count.
    onRequestedEnterpriseInvitePermisson();
}

void KEnterpriseMemberWidget::onRequestedEnterpriseInvitePermisson()
{
    if (!m_inviteLabel)
        return;
    // The product must support the feature and the person must hold the permission. The permission
    // is read afresh from the config, since the signal carries no value.
    m_inviteLabel->setVisible(qzr::kcmc::support("CloudDiskShowMemberInvation")
                              && KNarvBoxEnterpriseInfoConfig::instance()->hasInvitePermission());
}
