/*
 * Paints placeholder blocks that are anchored to edges of the widget, so they keep their place
 * when it is resized. The add methods only store offsets and sizes in 96-dpi units; blockRect
 * turns them into pixels afresh at each paint, against the widget's current rectangle. The setters
 * likewise store their values, which show at the next paint.
 */
#include "uikit/widgets/loading_frame_widget.h"

#include "platform/ui/lite_style.h"

#include <QPainter>

namespace {

/// A 96-dpi offset from \a edge, in pixels of the screen.
int along(int edge, double offset)
{
    // The cast drops the fraction of the sum, so positions land on whole pixels.
    return static_cast<int>(edge + KLiteStyle::dpiScaled(offset));
}

} // namespace

NarvBoxLoadingFrameWidget::NarvBoxLoadingFrameWidget(QWidget* parent)
    : KLiteUiDelayInit<QWidget>(parent)
{
}

void NarvBoxLoadingFrameWidget::addTopLeftBlock(int top, int left, int width, int height)
{
    m_blocks.append({.width = width, .height = height, .top = top, .left = left, .anchor = Anchor::TopLeft});
}

void NarvBoxLoadingFrameWidget::addTopRightBlock(int top, int right, int width, int height)
{
    m_blocks.append({.width = width, .height = height, .top = top, .right = right, .anchor = Anchor::TopRight});
}

void NarvBoxLoadingFrameWidget::addTopStretchBlock(int top, int left, int right, int height)
{
    m_blocks.append({.height = height, .top = top, .left = left, .right = right, .anchor = Anchor::TopStretch});
}

void NarvBoxLoadingFrameWidget::addBottomLeftBlock(int bottom, int left, int width, int height)
{
    m_blocks.append({.width = width, .height = height, .bottom = bottom, .left = left, .anchor = Anchor::BottomLeft});
}

void NarvBoxLoadingFrameWidget::addBottomRightBlock(int bottom, int right, int width, int height)
{
    m_blocks.append(
        {.width = width, .height = height, .bottom = bottom, .right = right, .anchor = Anchor::BottomRight});
}

void NarvBoxLoadingFrameWidget::addLeftStretchBlock(int left, int top, int bottom, int width)
{
    m_blocks.append({.width = width, .top = top, .bottom = bottom, .left = left, .anchor = Anchor::LeftStretch});
}

// The margins are taken off the block offsets: a top of 20 with a margin of 8 puts the block 12
// units below this widget's edge. Block offsets thus count from a frame that is larger than the
// widget by the margins.
void NarvBoxLoadingFrameWidget::setFrameMargins(int top, int bottom, int left, int right)
{
    m_marginTop = top;
    m_marginBottom = bottom;
    m_marginLeft = left;
    m_marginRight = right;
}

void NarvBoxLoadingFrameWidget::setBlockColor(const QColor& color)
{
    m_blockColor = color;
}

void NarvBoxLoadingFrameWidget::setBlockRadius(int radius)
{
    m_blockRadius = radius;
}

QRect NarvBoxLoadingFrameWidget::blockRect(const Block& block) const
{
    const QRect r = rect();
    const int top = block.top - m_marginTop;
    const int bottom = block.bottom - m_marginBottom;
    const int left = block.left - m_marginLeft;
    const int right = block.right - m_marginRight;
    const int width = px(block.width);
    const int height = px(block.height);

    QRect result;
    switch (block.anchor) {
    case Anchor::TopLeft:
        result = {along(r.left(), left), along(r.top(), top), width, height};
        break;
    case Anchor::TopRight:
        // QRect::right is the last pixel, not one past it, hence the - 1. In a widget 400 wide at
        // a scale of 1, a block 100 wide with right 10 starts at 399 - 109 = 290 and ends at 389,
        // leaving 10 free.
        result = {along(r.right(), -(right + block.width - 1)), along(r.top(), top), width, height};
        break;
    case Anchor::TopStretch:
        // The height comes last, since setTop moves the top side alone and would change a height
        // set before it.
        result.setTop(along(r.top(), top));
        result.setLeft(along(r.left(), left));
        result.setRight(along(r.right(), -right));
        result.setHeight(height);
        break;
    case Anchor::BottomLeft:
        result = {along(r.left(), left), along(r.bottom(), -(bottom + block.height - 1)), width, height};
        break;
    case Anchor::BottomRight:
        result = {along(r.right(), -(right + block.width - 1)), along(r.bottom(), -(bottom + block.height - 1)), width,
                  height};
        break;
    case Anchor::LeftStretch:
        result.setTop(along(r.top(), top));
        result.setLeft(along(r.left(), left));
        result.setWidth(width);
        result.setBottom(along(r.bottom(), -bottom));
        break;
    }
    // A widget too narrow for a stretch block gives a negative width: 30 wide with 20 on both
    // sides has left 20 and right 9, so -10. The block is then drawn 1 pixel wide.
    result.setWidth(qMax(result.width(), 1));
    result.setHeight(qMax(result.height(), 1));
    return result;
}

void NarvBoxLoadingFrameWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_blockColor);
    painter.setRenderHint(QPainter::Antialiasing, m_blockRadius > 0);
    const double radius = KLiteStyle::dpiScaled(m_blockRadius);
    for (const Block& block : std::as_const(m_blocks)) {
        const QRect r = blockRect(block);
        if (r.isEmpty())
            continue;
        if (m_blockRadius >= 1)
            painter.drawRoundedRect(r, radius, radius);
        else
            painter.drawRect(r);
    }
}
