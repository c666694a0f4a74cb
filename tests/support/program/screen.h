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

/// Of the windows \a windows, those that are not the shadow of another window in sight: with a compositor, a frameless
/// window of the program has a window of its own round it for its shadow, a little larger.
QStringList withoutShadows(const QStringList& windows);

/// Moves the pointer to \a point and clicks the first button there \a clicks times.
void clickAt(const QPoint& point, int clicks = 1);

} // namespace test
