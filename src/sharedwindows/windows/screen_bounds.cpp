#include "sharedwindows/windows/screen_bounds.h"

#include <algorithm>
#include <array>

namespace sharedwindows {
namespace {

/// Lets one rule serve left and right as well as top and bottom.
struct Axis
{
    int (QRect::*start)() const;
    int (QRect::*end)() const;
    void (QRect::*moveStart)(int);
    void (QRect::*moveEnd)(int);
};

constexpr Axis kHorizontal{&QRect::left, &QRect::right, &QRect::moveLeft, &QRect::moveRight};
constexpr Axis kVertical{&QRect::top, &QRect::bottom, &QRect::moveTop, &QRect::moveBottom};

std::array<QPoint, 4> corners(const QRect& rect)
{
    return {rect.topLeft(), rect.topRight(), rect.bottomLeft(), rect.bottomRight()};
}

int distance(const QRect& screen, const QPoint& point)
{
    return std::max({screen.left() - point.x(), 0, point.x() - screen.right()})
           + std::max({screen.top() - point.y(), 0, point.y() - screen.bottom()});
}

QRect nearestScreen(const QVector<QRect>& screens, const QPoint& point)
{
    return std::ranges::min(screens, {}, [&](const QRect& screen) { return distance(screen, point); });
}

bool isRectInScreens(const QVector<QRect>& screens, const QRect& rect)
{
    return std::ranges::all_of(corners(rect),
                               [&](const QPoint& corner) { return nearestScreen(screens, corner).contains(corner); });
}

/// The innermost edges of the screens under the corners. Unlike QRect's intersection, it keeps the common height of
/// screens that lie side by side.
QRect getScreensIntersectRect(const QVector<QRect>& screens, const QRect& rect)
{
    QRect common = nearestScreen(screens, rect.topLeft());
    for (const QPoint& corner : corners(rect)) {
        const QRect screen = nearestScreen(screens, corner);
        common.setCoords(std::max(common.left(), screen.left()), std::max(common.top(), screen.top()),
                         std::min(common.right(), screen.right()), std::min(common.bottom(), screen.bottom()));
    }
    return common;
}

QRect slide(const QVector<QRect>& screens, const QRect& bounds, const QRect& from, const Axis& axis, int wished)
{
    QRect to = from;
    (to.*axis.moveStart)(wished);
    if (isRectInScreens(screens, to))
        return to;

    const int first = (bounds.*axis.start)();
    const int last = (bounds.*axis.end)();
    const bool beforeFirst = (to.*axis.start)() < first;
    const bool beyondLast = (to.*axis.end)() > last;
    const bool cameFromInside = (from.*axis.end)() < last;
    if (beyondLast && (cameFromInside || !beforeFirst))
        (to.*axis.moveEnd)(last);
    else if (beforeFirst)
        (to.*axis.moveStart)(first);
    else
        return from;
    return to;
}

} // namespace

QPoint adjustMovePos(const QVector<QRect>& screens, const QRect& current, const QPoint& wished)
{
    if (screens.isEmpty())
        return wished;
    const QRect bounds = getScreensIntersectRect(screens, current);
    const QRect sideways = slide(screens, bounds, current, kHorizontal, wished.x());
    return slide(screens, bounds, sideways, kVertical, wished.y()).topLeft();
}

} // namespace sharedwindows
