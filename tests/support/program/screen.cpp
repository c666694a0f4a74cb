/*
 * Reads the screen's pixels and places pointer clicks, all in screen coordinates, so that a point
 * from painted() can go straight to clickAt(). withoutShadows() tells windows from shadows by
 * their geometry alone.
 */
#include "support/program/screen.h"

#include "support/base/display.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace test {

QImage screenPicture(const QRect& area)
{
    return QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
}

QList<QPoint> painted(const QRect& area, const QColor& colour)
{
    // Rows are read from the top, so the first point is on the highest row and the last on the
    // lowest; callers rely on this.
    const QImage picture = screenPicture(area);
    QList<QPoint> found;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixelColor(x, y) == colour)
                found << area.topLeft() + QPoint(x, y);
        }
    }
    return found;
}

void clickAt(const QPoint& point, int clicks)
{
    xdotool({"mousemove", "--sync", QString::number(point.x()), QString::number(point.y()), "click", "--repeat",
             QString::number(clicks), "--delay", "80", "1"});
}

QStringList withoutShadows(const QStringList& windows)
{
    // A shadow is no more than this wider on each side than its window.
    const int margin = qEnvironmentVariable("NARVBOX_SCALE").toDouble() > 1 ? 64 : 32;
    QList<QRect> others;
    for (const QString& window : xdotool({"search", "--all", "--onlyvisible", "--name", "."}).split('\n'))
        others << drawnGeometry(window);
    QStringList kept;
    for (const QString& window : windows) {
        const QRect place = drawnGeometry(window);
        // A window of 800 by 600 at 100,100, grown by 32, covers a shadow of 840 by 640 at 80,80.
        // A main window round a small dialog is kept, since it reaches beyond the grown dialog. A
        // window can meet itself among the others, hence the test for a different place.
        const bool shadow = std::any_of(others.cbegin(), others.cend(), [&](const QRect& other) {
            return other != place && place.contains(other)
                   && other.adjusted(-margin, -margin, margin, margin).contains(place);
        });
        if (!shadow)
            kept << window;
    }
    return kept;
}

} // namespace test
