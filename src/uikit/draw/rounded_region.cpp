#include "uikit/draw/rounded_region.h"

#include "platform/ui/kuiopt.h"

namespace narvbox {

FrameParts splitFrame(const QRect& rect, int size)
{
    FrameParts parts;
    parts.inner = rect.adjusted(size, size, -size, -size);
    QRect middle = rect;
    QRect left = kuiopt::cutRectLeft(middle, size);
    QRect right = kuiopt::cutRectRight(middle, size);
    parts.corners[FrameParts::BottomLeft] = kuiopt::cutRectBottom(left, size);
    parts.corners[FrameParts::TopLeft] = kuiopt::cutRectTop(left, size);
    parts.corners[FrameParts::TopRight] = kuiopt::cutRectTop(right, size);
    parts.corners[FrameParts::BottomRight] = kuiopt::cutRectBottom(right, size);
    parts.edges[FrameParts::Left] = left;
    parts.edges[FrameParts::Right] = right;
    parts.edges[FrameParts::Top] = kuiopt::cutRectTop(middle, size);
    parts.edges[FrameParts::Bottom] = kuiopt::cutRectBottom(middle, size);
    return parts;
}

QRegion createRoundedRegion(const QRect& rect, int radius)
{
    const FrameParts parts = splitFrame(rect, radius);
    // Each corner square, grown inwards to twice its size, bounds the circle whose quarter rounds that corner.
    constexpr struct
    {
        FrameParts::Corner corner;
        FrameParts::Side edge;
        int dx;
        int dy;
    } pairs[] = {
        {FrameParts::BottomLeft, FrameParts::Left, 0, -1},
        {FrameParts::TopLeft, FrameParts::Top, 0, 0},
        {FrameParts::TopRight, FrameParts::Right, -1, 0},
        {FrameParts::BottomRight, FrameParts::Bottom, -1, -1},
    };
    QRegion region(parts.inner);
    for (const auto& [corner, edge, dx, dy] : pairs) {
        region += parts.edges[edge];
        const QRect square = parts.corners[corner];
        region += QRegion(QRect(square.x() + dx * radius, square.y() + dy * radius, 2 * radius, 2 * radius),
                          QRegion::Ellipse);
    }
    return region;
}

} // namespace narvbox
