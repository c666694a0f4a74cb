#include "support/program/screen.h"

#include "support/base/display.h"

#include <QGuiApplication>
#include <QScreen>

namespace test {

QImage screenPicture(const QRect& area)
{
    return QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
}

QList<QPoint> painted(const QRect& area, const QColor& colour)
{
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

} // namespace test
