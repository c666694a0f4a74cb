#pragma once

#include <QRect>
#include <QString>

#include <optional>

class QWidget;

/// The work area (the screen without panels and docks) of the screen nearest to the widget; null without a screen.
QRect getMonitorWorkArea(const QWidget* widget);

namespace narvbox {

/// A window's size and state as they are saved (core/settings/window_geometry.h), in the group "Application Settings"
/// and below it in \a group, or directly there when \a group is empty.
struct SavedWindowGeometry
{
    QRect rect;
    bool maximized = false;
};

/// Nothing when nothing was saved; a value that is missing is taken from \a fallback.
std::optional<SavedWindowGeometry> loadWindowGeometry(const QString& group, const QRect& fallback);
/// The normal geometry, also of a maximised window, and whether it is maximised.
void saveWindowGeometry(const QString& group, const QWidget* window);

/// Gives a shown window its saved size, or else its smallest, and its saved maximised state. It stays where it is.
/// Returns what was applied.
std::optional<SavedWindowGeometry> restoreWindowSize(const QString& group, QWidget* window);

} // namespace narvbox
