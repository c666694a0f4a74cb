/*
 * Extends a list view with an overlay scroll bar, painted margins and cursor keys that pass over
 * empty rows. The native bar stays the source of the scroll position; the overlay bar mirrors it
 * and sends its own changes back. Its place decides the right viewport margin and contentRect(),
 * by which viewportEvent() and verticalScrollbarValueChanged() tell the items from the strip under
 * the bar. Entering and leaving the list drive the bar when it hides by itself. For the keys,
 * moveCursor() lets Qt choose first and searches on by geometry only if that choice has no area.
 */
#include "uikit/views/common_list_view.h"

#include "uikit/draw/draw_helper.h"
#include "uikit/views/list_view_scroll_bar.h"

#include <QHelpEvent>
#include <QPainter>
#include <QScrollBar>

NarvBoxCommomListView::NarvBoxCommomListView(QWidget* parent)
    : QListView(parent)
{
    setVerticalScrollMode(ScrollPerPixel);
}

// May be called again at any time: the bar and its connections are made once, and later calls only
// bring its settings up to date. Switching off hides the bar but keeps it for the next time.
void NarvBoxCommomListView::setCustomScrollBar(bool enabled, bool autoHide, int offset)
{
    m_customScrollBar = enabled;
    m_autoHideScrollBar = autoHide;
    m_scrollBarOffset = offset;
    if (!enabled) {
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        if (m_scrollBar)
            m_scrollBar->hide();
        applyViewMargins();
        return;
    }

    // The native bar keeps the scroll position, out of sight.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QScrollBar* native = verticalScrollBar();
    if (!m_scrollBar) {
        m_scrollBar = new NarvBoxCommomListViewScrollBar(Qt::Vertical, this);
        // The bar does not cover all its pixels with opaque colour, so Qt has to paint what lies
        // behind it first.
        m_scrollBar->setAttribute(Qt::WA_OpaquePaintEvent, false);
        connect(native, &QScrollBar::rangeChanged, m_scrollBar, &NarvBoxCommomListViewScrollBar::resetRange);
        connect(native, &QScrollBar::valueChanged, m_scrollBar, &NarvBoxCommomListViewScrollBar::resetValue);
        // The two bars drive each other. The circle ends because setValue() emits nothing when the
        // native bar already has the value.
        connect(m_scrollBar, &QScrollBar::valueChanged, native, &QScrollBar::setValue);
        connect(m_scrollBar, &NarvBoxCommomListViewScrollBar::sigMousePressed, this,
                &NarvBoxCommomListView::onScrollMousePressed);
        connect(m_scrollBar, &NarvBoxCommomListViewScrollBar::sigMouseRelease, this,
                &NarvBoxCommomListView::onScrollMouseRelease);
    }
    m_scrollBar->setAutoHide(autoHide);
    m_scrollBar->setStyle(native->style());
    m_scrollBar->setSingleStep(native->singleStep());
    m_scrollBar->setPageStep(native->pageStep());
    // The range comes before the value, which would otherwise be clamped to the old range.
    m_scrollBar->setRange(native->minimum(), native->maximum());
    m_scrollBar->setValue(native->value());
    m_scrollBar->setSliderPosition(native->sliderPosition());
    m_scrollBar->setVisible(native->maximum() > 0 && (!autoHide || m_hovered));
    placeScrollBar();
}

void NarvBoxCommomListView::setViewMargins(const QMargins& margins)
{
    m_viewMargins = margins;
    applyViewMargins();
}

void NarvBoxCommomListView::applyViewMargins()
{
    // Rows end where a bar that stays begins, so that it covers neither their ends nor the focus ring round them.
    int strip = 0;
    // Measured from the list's own width and not the viewport's, so the resize that new margins
    // cause leads to the same strip again. In a frameless list 200 wide, a bar at x = 194 gives a
    // strip of 6. The strip stays reserved while the bar is hidden for lack of anything to scroll.
    if (m_customScrollBar && !m_autoHideScrollBar && m_scrollBar)
        strip = qMax(0, width() - frameWidth() - m_scrollBar->x());
    setViewportMargins(m_viewMargins + QMargins(0, 0, strip, 0));
}

void NarvBoxCommomListView::onScrollMousePressed() { }

void NarvBoxCommomListView::onScrollMouseRelease() { }

void NarvBoxCommomListView::updateScrollBarVisibility()
{
    // A bar that hides by itself is left as it is while the mouse is elsewhere; enterEvent() shows
    // it.
    if (!m_autoHideScrollBar || m_hovered)
        m_scrollBar->setVisible(m_scrollBar->maximum() > 0);
}

void NarvBoxCommomListView::placeScrollBar()
{
    // With the style's width of 6 and an offset of 3 the bar lies flush with the right edge.
    const int width = m_scrollBar->sizeHint().width();
    m_scrollBar->setGeometry(this->width() - width - width / 2 + m_scrollBarOffset, 0, width, height());
    // The strip depends on the bar's x, so the margins follow each move of the bar.
    applyViewMargins();
}

void NarvBoxCommomListView::resizeEvent(QResizeEvent* event)
{
    if (m_customScrollBar && m_scrollBar) {
        placeScrollBar();
        updateScrollBarVisibility();
    }
    QListView::resizeEvent(event);
}

QRect NarvBoxCommomListView::contentRect() const
{
    if (!viewport())
        return {};
    QRect rect = viewport()->rect();
    // QRect::right() is the last column inside, hence the 1 taken off: a bar at x = 194 leaves the
    // columns up to 193. A bar that hides by itself reserves nothing, and the whole viewport
    // counts as content.
    if (m_customScrollBar && !m_autoHideScrollBar && m_scrollBar)
        rect.setRight(viewport()->mapFrom(this, m_scrollBar->pos()).x() - 1);
    return rect;
}

bool NarvBoxCommomListView::isOutsideContent(const QPoint& position) const
{
    return !contentRect().contains(position);
}

bool NarvBoxCommomListView::viewportEvent(QEvent* event)
{
    // A lambda, so that the cast is made only in the cases where the event is a mouse event.
    const auto mousePosition = [&] { return static_cast<QMouseEvent*>(event)->pos(); };
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
        // Returning true ends the event here, so the items under the strip never learn of it.
        if (m_customScrollBar && isOutsideContent(static_cast<QHoverEvent*>(event)->pos()))
            return true;
        break;
    case QEvent::MouseButtonRelease:
        // A release that ends a rubber band must reach the view even outside the content, or the
        // view would stay in its selecting state. It is therefore handed over directly, and the
        // signal follows. Inside the content the signal goes out first, and the base class handles
        // the release afterwards.
        if (state() == DragSelectingState) {
            if (isOutsideContent(mousePosition())) {
                mouseReleaseEvent(static_cast<QMouseEvent*>(event));
                stopAutoScroll();
                emit dragSelectionRelease();
                return true;
            }
            emit dragSelectionRelease();
        }
        [[fallthrough]];
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        if (m_customScrollBar && isOutsideContent(mousePosition()))
            return true;
        break;
    case QEvent::ToolTip:
        if (m_customScrollBar && isOutsideContent(static_cast<QHelpEvent*>(event)->pos()))
            return true;
        break;
    default:
        break;
    }
    return QListView::viewportEvent(event);
}

void NarvBoxCommomListView::verticalScrollbarValueChanged(int value)
{
    // Over the overlay bar no item is under the mouse, so there is no hover to update.
    if (!m_customScrollBar || !isOutsideContent(viewport()->mapFromGlobal(QCursor::pos())))
        return QListView::verticalScrollbarValueChanged(value);
    // The base class would also fetch more rows at the end of the range. This path goes round it,
    // so the fetch has to be made here.
    if (QAbstractItemModel* model = this->model();
        model && value == verticalScrollBar()->maximum() && model->canFetchMore(rootIndex()))
        model->fetchMore(rootIndex());
}

void NarvBoxCommomListView::enterEvent(QEvent* event)
{
    // Noted even without an overlay bar, because setCustomScrollBar() reads it to decide whether a
    // new bar starts visible.
    m_hovered = true;
    if (m_customScrollBar && m_autoHideScrollBar && m_scrollBar && m_scrollBar->maximum() > 0) {
        m_scrollBar->setHovered(true);
        if (m_scrollBar->autoHide())
            m_scrollBar->show();
    }
    QListView::enterEvent(event);
}

// Moving on to the bar is no leave for the list, its parent, so the bar does not vanish from under
// the mouse.
void NarvBoxCommomListView::leaveEvent(QEvent* event)
{
    m_hovered = false;
    if (m_customScrollBar && m_autoHideScrollBar && m_scrollBar && m_scrollBar->maximum() > 0) {
        m_scrollBar->setHovered(false);
        if (m_scrollBar->autoHide())
            m_scrollBar->hide();
    }
    QListView::leaveEvent(event);
}

bool NarvBoxCommomListView::event(QEvent* event)
{
    // The view's own paint event, not the viewport's: the margins are the view's.
    if (event->type() == QEvent::Paint)
        paintMargins();
    return QListView::event(event);
}

void NarvBoxCommomListView::paintMargins()
{
    if (!viewport() || viewport()->autoFillBackground())
        return;
    // What remains of the list around the viewport. With a list of 200 by 300 and a viewport of
    // 194 by 300 at its left, that is one strip 6 wide.
    const QRegion margins = QRegion(rect()) - viewport()->geometry();
    if (margins.isEmpty())
        return;
    QPainter painter(this);
    for (const QRect& each : margins)
        painter.fillRect(each, marginBackgroundColor());
}

// Asks the list and then its parents, the nearest first, by the exact class name of each; base
// classes are not looked up. A class without a valid background is passed over. The colour is made
// opaque so that nothing shows through the margins.
QColor NarvBoxCommomListView::marginBackgroundColor() const
{
    namespace Draw = PyraLiteUi::KDrawHelper;
    for (const QWidget* widget = this; widget; widget = widget->parentWidget()) {
        const QString className = widget->metaObject()->className();
        if (!Draw::hasThemeClass(className))
            continue;
        if (QColor color = Draw::getColorFromTheme(className, "background"); color.isValid()) {
            color.setAlpha(255);
            return color;
        }
    }
    return Qt::white;
}

QModelIndex NarvBoxCommomListView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex chosen = QListView::moveCursor(cursorAction, modifiers);
    if (!chosen.isValid() || !model())
        return chosen;
    // A hidden row or one without height has an empty rectangle, and the cursor would disappear on
    // it.
    if (const QRect rect = visualRect(chosen); rect.width() > 0 && rect.height() > 0)
        return chosen;
    const QModelIndex skipping = moveCursorSkippingEmptyItems(cursorAction);
    return skipping.isValid() ? skipping : chosen;
}

// Gives an invalid index for other keys or without a usable start, on which moveCursor() keeps
// Qt's choice. Gives the current index when nothing further on can take the cursor, so the cursor
// stays put.
QModelIndex NarvBoxCommomListView::moveCursorSkippingEmptyItems(CursorAction cursorAction)
{
    const bool upwards = cursorAction == MoveUp || cursorAction == MovePrevious;
    if (!upwards && cursorAction != MoveDown && cursorAction != MoveNext)
        return {};
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return {};
    const QRect initial = rectForIndex(current);
    // The probe moves by its own height, so a start without height would never get anywhere.
    if (initial.isEmpty())
        return {};

    // A probe as high as the current item steps away from it until it meets items that can take the cursor.
    QRect probe = initial;
    if (gridSize().isValid())
        probe.setSize(gridSize());
    // Bounds the downward walk. With a current item at 100 to 119 and contents 150 high, the probe
    // covers 120 to 139, then 140 to 150 after clipping; the next one would start at 151, and the
    // search ends.
    const int contentsHeight = contentsSize().height();
    int nextRow = upwards ? current.row() - 1 : current.row() + 1;
    QModelIndexList candidates;
    while (candidates.isEmpty()) {
        if (upwards) {
            probe.translate(0, -probe.height());
            if (probe.bottom() <= 0)
                return current;
            // A probe clipped at the top ends at -1 after its next step, which stops the loop.
            probe.setTop(qMax(probe.top(), 0));
        } else {
            probe.translate(0, probe.height());
            if (probe.top() >= contentsHeight)
                return current;
            probe.setBottom(qMin(probe.bottom(), contentsHeight));
        }
        for (const QModelIndex& each : intersectingItems(probe, upwards, nextRow)) {
            // Refuses disabled rows, and rows without height, whose rectangle is not valid
            // although a probe can meet it.
            if (each != current && (model()->flags(each) & Qt::ItemIsEnabled) && visualRect(each).isValid())
                candidates.append(each);
        }
    }
    return closestIndex(initial, candidates);
}

// Works in the coordinates of the contents, so scrolling does not matter. nextRow belongs to the
// caller and carries the walk from one probe to the next.
QModelIndexList NarvBoxCommomListView::intersectingItems(const QRect& probe, bool upwards, int& nextRow) const
{
    QModelIndexList items;
    const int rows = model()->rowCount(rootIndex());
    const auto indexAt = [&](int row) { return model()->index(row, modelColumn(), rootIndex()); };
    // With several columns, wrapping or icons, row order says nothing about position, so all rows
    // are tested for each probe and nextRow is not touched.
    if (viewMode() != ListMode || flow() != TopToBottom || isWrapping()) {
        for (int row = 0; row < rows; ++row) {
            if (const QModelIndex index = indexAt(row); rectForIndex(index).intersects(probe))
                items.append(index);
        }
        return items;
    }

    // Rows lie one below the other: the walk goes on where the previous probe left it, and stops at the first row
    // beyond this probe.
    for (; nextRow >= 0 && nextRow < rows; nextRow += upwards ? -1 : 1) {
        const QModelIndex index = indexAt(nextRow);
        const QRect rect = rectForIndex(index);
        if (rect.isNull())
            continue; // hidden
        // Leaves nextRow on this row, so that the next probe tests it first. Rows already passed
        // need no second look: one that was refused would be refused again.
        if (upwards ? rect.bottom() < probe.top() : rect.top() > probe.bottom())
            break;
        if (rect.intersects(probe))
            items.append(index);
    }
    return items;
}

// Measures between centres, along one axis if one rectangle's centre lies within the other's
// extent, and else as the sum of both. For a target of 100 by 20 at the origin, an item of that
// size at (0, 40) is 40 away and one at (100, 40) is 140 away. On a tie the earlier candidate
// stays.
QModelIndex NarvBoxCommomListView::closestIndex(const QRect& target, const QModelIndexList& candidates) const
{
    QModelIndex closest;
    int shortest = std::numeric_limits<int>::max();
    const QPoint tc = target.center();
    for (const QModelIndex& candidate : candidates) {
        if (!candidate.isValid())
            continue;
        const QRect r = rectForIndex(candidate);
        const QPoint rc = r.center();
        int distance;
        if ((tc.x() >= r.left() && tc.x() < r.right()) || (rc.x() >= target.left() && rc.x() < target.right()))
            distance = qAbs(rc.y() - tc.y());
        else if ((tc.y() >= r.top() && tc.y() < r.bottom()) || (rc.y() >= target.top() && rc.y() < target.bottom()))
            distance = qAbs(rc.x() - tc.x());
        else
            distance = qAbs(rc.x() - tc.x()) + qAbs(rc.y() - tc.y());
        if (distance < shortest) {
            shortest = distance;
            closest = candidate;
        }
    }
    return closest;
}
