/*
 * Cuts a rectangle into the nine parts of a frame by taking strips off shrinking copies, and gives
 * the region of a rounded rectangle.
 */
#include "uikit/draw/rounded_region.h"

#include "platform/ui/compositor.h"
#include "platform/ui/kuiopt.h"

namespace narvbox {

FrameParts splitFrame(const QRect& rect, int size)
{
    FrameParts parts;
    parts.inner = rect.adjusted(size, size, -size, -size);
    // Each cut returns a strip and leaves the rest in its argument, so the order matters: columns
    // first, corners out of the columns, then what remains as edges. 100x40 with size 4 gives 4x4
    // corners, 4x32 sides and 92x4 at top and bottom.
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
    return zoreroz::roundedMask(rect, radius);
}

} // namespace narvbox
