/*
 * Paints the person's picture as a round button and turns mouse events into signals. setAvatar
 * only stores the picture and asks for a repaint; the scaling waits for paintEvent, which keeps
 * the result until the picture or the widget's size changes.
 */
#include "features/userpanel/circle_icon_widget.h"

#include "features/userpanel/panel_functions.h"
#include "platform/ui/lite_style.h"
#include "uikit/draw/draw_helper.h"

#include <QPainter>

namespace {

/// The white ring around the picture.
constexpr int kRing = 2;
constexpr int kAllCorners = 15;

} // namespace

NarvBoxCircleIconWidget::NarvBoxCircleIconWidget(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
}

void NarvBoxCircleIconWidget::setAvatar(const QPixmap& avatar)
{
    m_avatar = avatar;
    // Without this a new picture at an unchanged size would never be scaled, and the old one would
    // stay on show.
    m_scaled = {};
    update();
}

void NarvBoxCircleIconWidget::mouseReleaseEvent(QMouseEvent* event)
{
    emit clicked();
    QWidget::mouseReleaseEvent(event);
}

void NarvBoxCircleIconWidget::enterEvent(QEvent* event)
{
    // The hover signals are sent only while the card is enabled; the base class gets the event
    // either way.
    if (userpanel::isCardBackgroundEnabled())
        emit hovered();
    QWidget::enterEvent(event);
}

void NarvBoxCircleIconWidget::leaveEvent(QEvent* event)
{
    if (userpanel::isCardBackgroundEnabled())
        emit mouseLeaveIcon();
    QWidget::leaveEvent(event);
}

void NarvBoxCircleIconWidget::paintEvent(QPaintEvent*)
{
    const QRect whole = rect();
    // With no picture nothing is scaled, and only the white disc appears.
    if (!m_avatar.isNull() && m_scaled.size() != whole.size()) {
        m_scaled = m_avatar.scaled(whole.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        ++m_scaleCount;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor("#FFFFFFFF"));
    painter.drawPath(PyraLiteUi::KDrawHelper::getBoundPath(whole, whole.width() / 2, kAllCorners));
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const int ring = px(kRing);
    // The picture is inset on each side by the ring's width, which leaves the white disc beneath
    // visible as the ring.
    const QRect inner = whole.adjusted(ring, ring, -ring, -ring);
    QPainterPath disc;
    disc.addEllipse(inner);
    // The picture is rectangular; the clip cuts its corners off so that they do not cover the
    // ring.
    painter.setClipPath(disc);
    painter.drawPixmap(inner, m_scaled);
}
