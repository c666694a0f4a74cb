#pragma once

#include <QRect>

#include <array>

/// Where a point lies on the frame of a window: in which edge bands and which corners.
struct KEdgeHit
{
    /// The edges whose band holds the point.
    Qt::Edges sides;
    /// Indexed by Qt::Corner.
    std::array<bool, 4> corners{};

    bool onCorner(Qt::Corner corner) const { return corners[corner]; }
    /// On any band or corner.
    bool any() const;
    /// The edges that a drag from here moves: a corner before a single edge, and the corners and the edges in the
    /// order top left, bottom left, top right, bottom right, left, right, top, bottom.
    Qt::Edges edges() const;
};

/// The zones along the frame of a frameless window by which it is resized: a band along each edge and, where two
/// bands meet, a corner. A corner reaches cornerDepth in from each of its edges where it reaches cornerLength in
/// from the other, so that it is a square when the two are equal, and cornerOutside out beyond the frame. Distances
/// count in from the frame's outermost pixels, which lie 0 in, and every bound is taken in.
struct KEdgeZones
{
    int border = 0;
    int cornerDepth = 0;
    int cornerLength = 0;
    int cornerOutside = 0;

    /// Where \a point lies on \a frame, whose outermost pixels are its left(), top(), right() and bottom(). An edge
    /// that is not \a movable has neither a band nor a corner.
    KEdgeHit hit(const QPoint& point, const QRect& frame,
                 Qt::Edges movable = Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge) const;

    /// The cursor that offers a resize by \a edges, which are not empty.
    static Qt::CursorShape cursorFor(Qt::Edges edges);
};
