#include "core/client_svr_proxy.h"

#include <QCursor>
#include <QWidget>

namespace {

QWidget* draggedWindow(QWidget* widget)
{
    for (; widget; widget = widget->parentWidget()) {
        if (widget->isWindow() && !widget->property(KClientSvrProxy::subOwnedWindowFlagPropName).toBool())
            return widget;
    }
    return nullptr;
}

/// Where a window that was maximised goes, so that the cursor stays over it.
QPoint restoredPosition(int cursorX, int maximisedWidth, int restoredWidth)
{
    const int half = restoredWidth / 2;
    if (cursorX < half)
        return {0, 0};
    return {maximisedWidth - cursorX >= half ? cursorX - half : maximisedWidth - restoredWidth, 0};
}

} // namespace

void NarvBoxClientSvrProxy::moveWindow(QWidget* widget, const QPoint& delta)
{
    QWidget* window = draggedWindow(widget);
    if (!window)
        return;
    if (!window->isMaximized()) {
        window->move(window->pos() + delta);
        return;
    }
    const int cursorX = QCursor::pos().x();
    const int maximisedWidth = window->width();
    window->setWindowState(window->windowState() & ~Qt::WindowMaximized);
    window->move(restoredPosition(cursorX, maximisedWidth, window->width()));
}
