/*
 * Fetches colours, images and icons from the current skin, sends file icons through the icon
 * provider, and builds outlines for rounded boxes. The skin is looked up anew at each call, so
 * results follow a change of skin but must be fetched again after one.
 */
#include "platform/ui/draw_helper.h"

#include "platform/ui/file_icon_provider.h"
#include "platform/ui/skin/skin.h"

#include <QWidget>

namespace KDrawHelper {

QColor getColorFromTheme(const QString& className, const QString& property, const QColor& fallback)
{
    KLiteSkin* skin = KLiteSkin::current();
    return skin ? skin->getTheme()->getColor(className, property, fallback) : fallback;
}

QImage getImageFromTheme(const QString& className, const QString& property, const QImage& fallback)
{
    KLiteSkin* skin = KLiteSkin::current();
    return skin ? skin->getTheme()->getImage(className, property, fallback) : fallback;
}

QIcon loadIcon(const QString& names)
{
    KLiteSkin* skin = KLiteSkin::current();
    return skin ? skin->getResourceLoader()->loadIcon(names) : QIcon();
}

QIcon loadIcon(const QFileInfo& file)
{
    return KFileIconProvider::instance()->icon(file);
}

QIcon loadFileIconBySuffix(const QString& suffix)
{
    // Unlike the lookup by file, this does not fall back on the MIME type.
    const QString kind = KFileIconProvider::kindOfSuffix(suffix);
    return kind.isEmpty() ? QIcon() : loadFileIconByType(kind);
}

QIcon loadFileIconByType(const QString& type)
{
    return KFileIconProvider::instance()->iconOfKind(type);
}

QPainterPath getBoundPath(const QRect& rect, int radius, int roundFlags)
{
    // QRectF puts the right and bottom edges at left + width and top + height, where QRect's own
    // are one less.
    const QRectF box = rect;
    QPainterPath path;
    if (roundFlags == RoundNone || radius <= 0) {
        path.addRect(box);
        return path;
    }

    const double d = 2.0 * radius;
    // The corners must be visited counterclockwise from the top left, as each arc sweeps 90
    // degrees that way and arcTo draws the straight edge leading to it. In a 20 by 10 box at the
    // origin with radius 3, the bottom right arc lies in the square from (14, 4) to (20, 10) and
    // runs from (17, 10) to (20, 7).
    const auto corner = [&](RoundFlag flag, const QPointF& point, const QPointF& arcOrigin, int startAngle) {
        if (roundFlags & flag)
            path.arcTo({arcOrigin, QSizeF(d, d)}, startAngle, 90);
        else
            path.lineTo(point);
    };
    path.moveTo(box.left() + (roundFlags & RoundTopLeft ? radius : 0), box.top());
    corner(RoundTopLeft, box.topLeft(), box.topLeft(), 90);
    corner(RoundBottomLeft, box.bottomLeft(), box.bottomLeft() - QPointF(0, d), 180);
    corner(RoundBottomRight, box.bottomRight(), box.bottomRight() - QPointF(d, d), 270);
    corner(RoundTopRight, box.topRight(), box.topRight() - QPointF(d, 0), 0);
    path.closeSubpath();
    return path;
}

void regUISurface(QWidget* window, const QString& name)
{
    window->setProperty("uiSurface", name);
    // The connection is made only if a skin exists by now, so set up the skin first. Calling this
    // again for a window adds no second repaint.
    if (KLiteSkin* skin = KLiteSkin::current()) {
        QObject::connect(skin, &KLiteSkin::inner_skinChanged, window, qOverload<>(&QWidget::update),
                         Qt::UniqueConnection);
    }
}

} // namespace KDrawHelper
