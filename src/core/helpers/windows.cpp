#include "core/helpers/windows.h"

#include "platform/os/window_activation.h"

#include <QGuiApplication>
#include <QPainterPath>
#include <QScreen>
#include <QWidget>

namespace narvbox::NarvBoxHelper {

void forceForegroundWindow(QWidget* widget)
{
    if (!widget)
        return;
    bringWindowToFront(widget);
    QWidget* window = widget->window();
    if (window->isVisible() && QGuiApplication::platformName() == "xcb")
        os::activateWindow(window->winId());
}

void bringWindowToFront(QWidget* widget)
{
    if (!widget)
        return;
    widget->window()->raise();
    widget->activateWindow();
}

QWidget* topLevelParentWidget(QWidget* widget)
{
    while (widget && widget->parentWidget())
        widget = widget->parentWidget();
    return widget;
}

void moveToScreenCenter(QWidget* widget)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!widget || !screen)
        return;
    const QRect area = screen->geometry();
    widget->move(area.x() + (area.width() - widget->width()) / 2, area.y() + (area.height() - widget->height()) / 2);
}

QPainterPath roundedRectPath(const QRect& rect, int radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

} // namespace narvbox::NarvBoxHelper
