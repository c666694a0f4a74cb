#pragma once

class QGuiApplication;
class QWidget;

namespace zoreroz {

/// From now on, while the application has a window that stays on top of the others, such as a compact window at a
/// corner of the screen, every other window and dialog of it opens where a person can see it whole: clear of that
/// window and inside the work area of its screen. A dialog of such a window stays above it, and may lie over it; so
/// does a window that a screen too small leaves no room for beside it.
void keepWindowsInSight(QGuiApplication* application);

/// Moves \a window so, once, as keepWindowsInSight() does when it shows.
void placeInSight(QWidget* window);

} // namespace zoreroz
