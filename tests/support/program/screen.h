#pragma once

#include "support/base/display.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

namespace test {

/// The screen's picture of \a area.
QImage screenPicture(const QRect& area);

/// The points inside \a area where the screen shows \a colour, top to bottom. Text has a colour exactly only where it
/// is drawn, and not in its antialiased edges.
QList<QPoint> painted(const QRect& area, const QColor& colour);

/// Moves the pointer to \a point and clicks the first button there \a clicks times.
void clickAt(const QPoint& point, int clicks = 1);

} // namespace test
