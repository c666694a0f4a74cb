#include "platform/ui/kuiopt.h"

namespace kuiopt {

QRect calcCenterRect(const QRect& rect, const QSize& size)
{
    return {rect.x() + (rect.width() - size.width()) / 2, rect.y() + (rect.height() - size.height()) / 2, size.width(),
            size.height()};
}

QRect calcVCenterRect(const QRect& rect, int height)
{
    return calcCenterRect(rect, {rect.width(), height});
}

QRect cutRectLeft(QRect& rect, int width)
{
    const QRect piece(rect.x(), rect.y(), width, rect.height());
    rect.adjust(width, 0, 0, 0);
    return piece;
}

QRect cutRectRight(QRect& rect, int width)
{
    rect.adjust(0, 0, -width, 0);
    return {rect.right() + 1, rect.y(), width, rect.height()};
}

QRect cutRectTop(QRect& rect, int height)
{
    const QRect piece(rect.x(), rect.y(), rect.width(), height);
    rect.adjust(0, height, 0, 0);
    return piece;
}

QRect cutRectBottom(QRect& rect, int height)
{
    rect.adjust(0, 0, 0, -height);
    return {rect.x(), rect.bottom() + 1, rect.width(), height};
}

QRect cutRectLeft(QRect& rect, const QSize& size)
{
    return calcCenterRect(cutRectLeft(rect, size.width()), size);
}

QRect cutRectRight(QRect& rect, const QSize& size)
{
    return calcCenterRect(cutRectRight(rect, size.width()), size);
}

QRect cutRectTop(QRect& rect, const QSize& size)
{
    return calcCenterRect(cutRectTop(rect, size.height()), size);
}

} // namespace kuiopt
