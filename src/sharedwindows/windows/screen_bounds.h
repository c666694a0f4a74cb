#pragma once

#include <QRect>
#include <QVector>

/// Keeps a dragged window within the available areas of the screens.
namespace sharedwindows {

/// Where a window at \a current goes when it is dragged to \a wished. It may cross from screen to screen as long as
/// each of its corners stays on one; otherwise it slides along the edge.
QPoint adjustMovePos(const QVector<QRect>& screens, const QRect& current, const QPoint& wished);

} // namespace sharedwindows
