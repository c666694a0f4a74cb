#pragma once

#include <QRect>
#include <QRegion>

#include <array>

namespace narvbox {

/// A rectangle cut into an inner part, the four edge strips and the four corner squares of a band \a size wide.
struct FrameParts
{
    enum Side { Left, Top, Right, Bottom };
    enum Corner { BottomLeft, TopLeft, TopRight, BottomRight };

    QRect inner;
    /// In the order of Side.
    std::array<QRect, 4> edges;
    /// In the order of Corner.
    std::array<QRect, 4> corners;
};

FrameParts splitFrame(const QRect& rect, int size);

/// The pixels of \a rect with its corners rounded by \a radius, for a window or widget mask.
QRegion createRoundedRegion(const QRect& rect, int radius);

} // namespace narvbox
