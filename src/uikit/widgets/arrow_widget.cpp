/*
 * Paints a white rounded rectangle behind the content widget and a triangle on one side of it, as
 * one path. The layout's margins tie the steps together: setArrowDirection() widens the margin on
 * the arrow's side, and paintEvent() reads the margins back to place bubble and arrow.
 */
#include "uikit/widgets/arrow_widget.h"

#include "platform/ui/lite_style.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

KNarvBoxArrowWidget::KNarvBoxArrowWidget(QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint)
    , m_arrowWidth(px(10))
    , m_arrowHeight(px(5))
    , m_margin(px(6))
    , m_layout(new QHBoxLayout(this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setOffset(0, 0);
    shadow->setColor(Qt::gray);
    shadow->setBlurRadius(KLiteStyle::dpiScaled(6));
    setGraphicsEffect(shadow);
    // Gives the layout its first margins, so it has to come after m_layout is made.
    setArrowDirection(m_direction);
}

void KNarvBoxArrowWidget::setArrowDirection(int direction)
{
    m_direction = direction >= ArrowLeft && direction <= ArrowBottom ? Direction(direction) : ArrowTop;
    // The arrow needs room beyond the plain margin. With a margin of 6 and an arrow height of 5,
    // an arrow on top makes the top margin 11 and leaves the others at 6.
    QMargins margins(m_margin, m_margin, m_margin, m_margin);
    switch (m_direction) {
    case ArrowLeft:
        margins.setLeft(m_margin + m_arrowHeight);
        break;
    case ArrowTop:
        margins.setTop(m_margin + m_arrowHeight);
        break;
    case ArrowRight:
        margins.setRight(m_margin + m_arrowHeight);
        break;
    case ArrowBottom:
        margins.setBottom(m_margin + m_arrowHeight);
        break;
    }
    m_layout->setContentsMargins(margins);
    update();
}

void KNarvBoxArrowWidget::setArrowPosition(double position)
{
    if (position < 0 || position > 1)
        return;
    m_position = position;
    update();
}

void KNarvBoxArrowWidget::setContentWidget(QWidget* content)
{
    if (!content)
        return;
    m_content = content;
    m_layout->addWidget(content);
    adjustSize();
}

void KNarvBoxArrowWidget::paintEvent(QPaintEvent*)
{
    if (!m_content)
        return;
    const int cw = m_content->width();
    const int ch = m_content->height();
    const bool alongWidth = m_direction == ArrowTop || m_direction == ArrowBottom;
    const int extent = alongWidth ? cw : ch;
    // The offset is where the arrow's base starts, not its tip, and is held so that the whole base
    // stays on the side. With an extent of 100 and an arrow width of 10, position 0.5 gives 50 and
    // position 1 gives 89 instead of 100.
    const int offset = std::min(std::max(int(extent * m_position), 1), extent - m_arrowWidth - 1);
    // A side shorter than the arrow width plus 2 has no place for the arrow; then the bubble is
    // not painted either.
    if (offset < 1)
        return;

    const int l = m_layout->contentsMargins().left();
    const int t = m_layout->contentsMargins().top();
    const int w = m_arrowWidth;
    const int h = m_arrowHeight;
    QPolygon arrow;
    switch (m_direction) {
    case ArrowLeft:
        arrow << QPoint(l, t + offset) << QPoint(l - h, t + offset + w / 2) << QPoint(l, t + offset + w);
        break;
    case ArrowTop:
        arrow << QPoint(l + offset, t) << QPoint(l + offset + w / 2, t - h) << QPoint(l + offset + w, t);
        // With l = 6, t = 11, an offset of 50, w = 10 and h = 5, the corners are (56, 11), (61, 6)
        // and (66, 11).
        break;
    case ArrowRight:
        arrow << QPoint(l + cw, t + offset) << QPoint(l + cw + h, t + offset + w / 2) << QPoint(l + cw, t + offset + w);
        break;
    case ArrowBottom:
        arrow << QPoint(l + offset, t + ch) << QPoint(l + offset + w / 2, t + ch + h) << QPoint(l + offset + w, t + ch);
        break;
    }

    const double radius = KLiteStyle::dpiScaled(m_borderRadius);
    QPainterPath bubble;
    bubble.addRoundedRect(QRect(l, t, cw, ch), radius, radius);
    bubble.addPolygon(arrow);
    bubble.setFillRule(Qt::WindingFill);

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawPath(bubble);
}

void KNarvBoxArrowWidget::showEvent(QShowEvent* event)
{
    activateWindow();
    QWidget::showEvent(event);
}
