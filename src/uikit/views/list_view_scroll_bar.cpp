/*
 * Takes over a range and value handed in from outside, and announces mouse presses and releases
 * before the base class acts on them.
 */
#include "uikit/views/list_view_scroll_bar.h"

void NarvBoxCommomListViewScrollBar::resetRange(int minimum, int maximum)
{
    setRange(minimum, maximum);
    // An auto-hiding bar that is not hovered keeps its visibility here.
    if (!m_autoHide || m_hovered)
        setVisible(this->maximum() > 0);
}

void NarvBoxCommomListViewScrollBar::resetValue(int value)
{
    // The bar's own changes go back to the native bar.
    if (value != this->value())
        setValue(value);
}

void NarvBoxCommomListViewScrollBar::mousePressEvent(QMouseEvent* event)
{
    emit sigMousePressed();
    QScrollBar::mousePressEvent(event);
}

void NarvBoxCommomListViewScrollBar::mouseReleaseEvent(QMouseEvent* event)
{
    emit sigMouseRelease();
    QScrollBar::mouseReleaseEvent(event);
}
