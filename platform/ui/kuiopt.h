#pragma once

#include <QRect>

/// Rectangle arithmetic for painting. A cut takes a strip off one side of \a rect, which shrinks, and returns it. Cut
/// by a size, the piece has that size and is centred in its strip.
namespace kuiopt {

QRect calcCenterRect(const QRect& rect, const QSize& size);
/// The same left and width, \a height high and centred vertically.
QRect calcVCenterRect(const QRect& rect, int height);

QRect cutRectLeft(QRect& rect, int width);
QRect cutRectRight(QRect& rect, int width);
QRect cutRectTop(QRect& rect, int height);
QRect cutRectBottom(QRect& rect, int height);

QRect cutRectLeft(QRect& rect, const QSize& size);
QRect cutRectRight(QRect& rect, const QSize& size);
QRect cutRectTop(QRect& rect, const QSize& size);

} // namespace kuiopt
