#include "platform/ui/widgets/edge_zones.h"

#include <algorithm>

namespace {

/// The two edges that meet at each corner, in the order of Qt::Corner.
constexpr std::array<std::pair<Qt::Edge, Qt::Edge>, 4> kCornerEdges = {{
    {Qt::TopEdge, Qt::LeftEdge},
    {Qt::TopEdge, Qt::RightEdge},
    {Qt::BottomEdge, Qt::LeftEdge},
    {Qt::BottomEdge, Qt::RightEdge},
}};

} // namespace

bool KEdgeHit::any() const
{
    return sides || std::find(corners.begin(), corners.end(), true) != corners.end();
}

Qt::Edges KEdgeHit::edges() const
{
    constexpr Qt::Corner cornerOrder[] = {Qt::TopLeftCorner, Qt::BottomLeftCorner, Qt::TopRightCorner,
                                          Qt::BottomRightCorner};
    for (const Qt::Corner corner : cornerOrder) {
        if (onCorner(corner))
            return kCornerEdges[corner].first | kCornerEdges[corner].second;
    }
    for (const Qt::Edge edge : {Qt::LeftEdge, Qt::RightEdge, Qt::TopEdge, Qt::BottomEdge}) {
        if (sides & edge)
            return edge;
    }
    return {};
}

KEdgeHit KEdgeZones::hit(const QPoint& point, const QRect& frame, Qt::Edges movable) const
{
    // How far in from an edge the point lies; negative outside the frame.
    const auto inset = [&](Qt::Edge edge) {
        switch (edge) {
        case Qt::LeftEdge:
            return point.x() - frame.left();
        case Qt::RightEdge:
            return frame.right() - point.x();
        case Qt::TopEdge:
            return point.y() - frame.top();
        case Qt::BottomEdge:
            return frame.bottom() - point.y();
        }
        return -1;
    };
    const auto within = [&](Qt::Edge edge, int from, int to) {
        const int distance = inset(edge);
        return movable.testFlag(edge) && from <= distance && distance <= to;
    };

    KEdgeHit hit;
    for (const Qt::Edge edge : {Qt::LeftEdge, Qt::TopEdge, Qt::RightEdge, Qt::BottomEdge})
        hit.sides.setFlag(edge, within(edge, 0, border));
    for (std::size_t corner = 0; corner < kCornerEdges.size(); ++corner) {
        const auto [first, second] = kCornerEdges[corner];
        hit.corners[corner] =
            (within(first, -cornerOutside, cornerDepth) && within(second, -cornerOutside, cornerLength))
            || (within(first, -cornerOutside, cornerLength) && within(second, -cornerOutside, cornerDepth));
    }
    return hit;
}

Qt::CursorShape KEdgeZones::cursorFor(Qt::Edges edges)
{
    if (edges == (Qt::TopEdge | Qt::LeftEdge) || edges == (Qt::BottomEdge | Qt::RightEdge))
        return Qt::SizeFDiagCursor;
    if (edges == (Qt::TopEdge | Qt::RightEdge) || edges == (Qt::BottomEdge | Qt::LeftEdge))
        return Qt::SizeBDiagCursor;
    return edges & (Qt::LeftEdge | Qt::RightEdge) ? Qt::SizeHorCursor : Qt::SizeVerCursor;
}
