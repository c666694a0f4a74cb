/*
 * Gives overlay windows a see-through look with or without a compositor, and computes masks for
 * rounded windows. Where translucency is not available, an event filter on the overlay keeps a
 * picture of the parent window and paints it beneath the overlay's own drawing.
 */
#include "platform/ui/compositor.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QWidget>
#include <QX11Info>

#include <algorithm>
#include <cmath>

namespace zoreroz {
namespace {

class Backdrop : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* overlay = static_cast<QWidget*>(watched);
        QWidget* behind = overlay->parentWidget() ? overlay->parentWidget()->window() : nullptr;
        if (!behind)
            return false;
        // The picture is taken at each show and dropped at hide, so it does not follow changes in
        // the parent meanwhile. With the parent at (100, 100) and the overlay at (110, 120), it is
        // drawn at (-10, -20).
        if (event->type() == QEvent::Show)
            m_picture = behind->grab();
        else if (event->type() == QEvent::Hide)
            m_picture = {};
        else if (event->type() == QEvent::Paint)
            QPainter(overlay).drawPixmap(behind->geometry().topLeft() - overlay->geometry().topLeft(), m_picture);
        // The event goes on to the overlay, which then paints over the picture.
        return false;
    }

private:
    QPixmap m_picture;
};

} // namespace

bool hasCompositor()
{
    if (QX11Info::isPlatformX11())
        return QX11Info::isCompositingManagerRunning();
    return QGuiApplication::platformName().startsWith("wayland");
}

void makeSeeThrough(QWidget* overlay)
{
    if (hasCompositor())
        overlay->setAttribute(Qt::WA_TranslucentBackground);
    else
        overlay->installEventFilter(new Backdrop(overlay));
}

QRegion roundedMask(const QRect& rect, int radius)
{
    radius = std::min({radius, rect.width() / 2, rect.height() / 2});
    QRegion region = rect.adjusted(0, std::max(radius, 0), 0, -std::max(radius, 0));
    // Each pass adds a rectangle that is shorter by a row at both ends, so it serves the top and
    // bottom corners at once. A radius of 4 gives insets of 2, 1, 0 and 0.
    for (int row = 0; row < radius; ++row) {
        const double height = radius - row - 0.5;
        const int inset = qRound(radius - std::sqrt(radius * radius - height * height));
        region += rect.adjusted(inset, row, -inset, -row);
    }
    return region;
}

} // namespace zoreroz
