#pragma once

#include "support/program/narvbox_window.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QStringList>

#include <optional>

namespace test {

/// The colour of the searched words in a hit's name, which the search button, the current tab and the links of an
/// empty tab have too.
QColor searchHitColour();

/// Opens the search window from the box in the header of \a narvbox, types \a words and presses Enter, unless there
/// are none; the window's id, or empty.
QString searchFromTheHeader(NarvboxWindow& narvbox, const QString& words);

/// Where the screen shows the hint of the search box in the header of \a narvbox; empty while it shows none.
QRect searchBoxHint(NarvboxWindow& narvbox);

/// The lowest point of the window's light head, in screen coordinates: the search bar, or the strip of the tabs below
/// it; nothing while the window is not painted yet.
std::optional<int> headBottom(const QRect& area);

/// The points below the search window's light head where the screen shows \a colour.
QList<QPoint> paintedBelowTheHead(const QString& window, const QColor& colour);

/// A point of the searched words in the name of the lowest hit; nothing while there is none. The head's button and
/// current tab are all that has that colour while the hits are on their way, and they are passed over, as is the
/// accent of the windows below that shows through the shadow.
std::optional<QPoint> lowestHit(const QString& window);
/// The lowest hit once the list has stayed as it is for a moment, so that a click meets the row that was found; empty
/// when it does not settle.
std::optional<QPoint> settledLowestHit(const QString& window);

/// Clicks the tab to the right of the current one, or to its left, on the strip of the tabs at the foot of the head.
bool clickNextTab(const QString& window, bool toTheLeft = false);

/// The program's windows in sight, other than those named.
QStringList windowsBesides(const NarvboxWindow& narvbox, const QStringList& known);

} // namespace test
