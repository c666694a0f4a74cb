/*
 * Arranges items in wrapped lines. doLayout() does the walk for two callers: heightForWidth() runs
 * it dry to learn the height, and setGeometry() runs it to move the items, so both rest on the
 * same arithmetic. The item list is filled by addItem() and insertWidget() and emptied through
 * takeAt().
 */
#include "uikit/widgets/flow_layout.h"

#include <QStyle>
#include <QWidget>

KFlowLayout::KFlowLayout(int margin, int hSpacing, int vSpacing)
    : m_hSpacing(hSpacing)
    , m_vSpacing(vSpacing)
{
    setContentsMargins(margin, margin, margin, margin);
}

KFlowLayout::~KFlowLayout()
{
    // The layout owns its items, though not their widgets. They have to go here, as a call from
    // the base destructor would no longer reach this class's takeAt().
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void KFlowLayout::insertWidget(int index, QWidget* widget)
{
    if (!widget)
        return;
    // Comes before the index is checked: a widget already laid out is first taken out of its
    // layout, which shortens m_items if that is this one.
    addChildWidget(widget);
    auto* item = new QWidgetItem(widget);
    if (index < 0 || index > m_items.size())
        m_items.append(item);
    else
        m_items.insert(index, item);
    invalidate();
}

void KFlowLayout::removeWidget(QWidget* widget)
{
    QLayout::removeWidget(widget);
}

void KFlowLayout::addItem(QLayoutItem* item)
{
    m_items.append(item);
}

QLayoutItem* KFlowLayout::itemAt(int index) const
{
    // Null for an index out of range, by which Qt's own walks over a layout find the end.
    return m_items.value(index);
}

QLayoutItem* KFlowLayout::takeAt(int index)
{
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

int KFlowLayout::count() const
{
    return m_items.size();
}

Qt::Orientations KFlowLayout::expandingDirections() const
{
    return Qt::Horizontal | Qt::Vertical;
}

bool KFlowLayout::hasHeightForWidth() const
{
    return true;
}

int KFlowLayout::heightForWidth(int width) const
{
    // The walk does not read the height of the rectangle, so 0 will do.
    return doLayout({0, 0, width, 0}, true);
}

void KFlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    doLayout(rect, false);
}

QSize KFlowLayout::minimumSize() const
{
    QSize size;
    // Room for the widest and the tallest item, not for a whole line: items of 50 by 20 and 80 by
    // 10 with margins of 5 give 90 by 30.
    for (const QLayoutItem* item : m_items)
        size = size.expandedTo(item->minimumSize());
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize KFlowLayout::sizeHint() const
{
    return minimumSize();
}

int KFlowLayout::spacingOf(QLayoutItem* item, Qt::Orientation orientation) const
{
    const int own = orientation == Qt::Horizontal ? m_hSpacing : m_vSpacing;
    if (own >= 0)
        return own;
    // -1 means no answer yet, be it for want of a parent or because the parent's style or layout
    // gives none.
    int spacing = -1;
    if (const QObject* parent = this->parent(); parent && parent->isWidgetType()) {
        const auto* widget = static_cast<const QWidget*>(parent);
        const auto metric =
            orientation == Qt::Horizontal ? QStyle::PM_LayoutHorizontalSpacing : QStyle::PM_LayoutVerticalSpacing;
        spacing = widget->style()->pixelMetric(metric, nullptr, widget);
    } else if (parent) {
        spacing = static_cast<const QLayout*>(parent)->spacing();
    }
    if (spacing != -1)
        return spacing;
    const QWidget* widget = item->widget();
    return widget ? widget->style()->layoutSpacing(QSizePolicy::PushButton, QSizePolicy::PushButton, orientation) : 0;
}

int KFlowLayout::doLayout(const QRect& rect, bool testOnly) const
{
    const QMargins margins = contentsMargins();
    const QRect area = rect.marginsRemoved(margins);
    int x = area.x();
    int y = area.y();
    int lineHeight = 0;
    for (QLayoutItem* item : m_items) {
        const QSize size = item->sizeHint();
        const int spaceX = spacingOf(item, Qt::Horizontal);
        const int spaceY = spacingOf(item, Qt::Vertical);
        int nextX = x + size.width() + spaceX;
        // The gap after an item does not count towards the fit. In an area 100 wide, two items of
        // 45 with a spacing of 10 end at 100 and share a line; with 11 the second would end at 101
        // and wraps. A line height of 0 means that nothing stands on the line yet, so an item too
        // wide does not wrap again.
        if (nextX - spaceX > area.right() + 1 && lineHeight > 0) {
            x = area.x();
            y += lineHeight + spaceY;
            nextX = x + size.width() + spaceX;
            lineHeight = 0;
        }
        if (!testOnly)
            item->setGeometry({QPoint(x, y), size});
        x = nextX;
        lineHeight = qMax(lineHeight, size.height());
    }
    // y already includes the top margin. With margins of 5, two lines of 20 and a spacing of 10, y
    // is 35 and the height 60.
    return y + lineHeight - rect.y() + margins.bottom();
}
