// Where the main window stands: its saved place, checked against the screens, and the fit of a size into the work area.

#include "mainwindow/main_window.h"
#include "platform/ui/lite_style.h"
#include "uikit/dialogs/window_geometry.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace {

/// The distance of the compact assistant from the work area's right and bottom edges.
constexpr int kAssistantRightGap = 6;
constexpr int kAssistantBottomGap = 12;

QRect centredIn(const QRect& area, const QSize& size, const QSize& keptSize)
{
    return {area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2,
            keptSize.width(), keptSize.height()};
}

/// Whether a saved rectangle can stand: on the primary screen's scale, and touching the work area by a corner.
bool isAcceptable(const QRect& rect, const QSize& screen, const QRect& area)
{
    const int x = rect.x();
    const int y = rect.y();
    const int w = rect.width();
    const int h = rect.height();
    return x + w >= 0 && y + h >= 0 && x <= screen.width() && y <= screen.height() && 0 < w && w <= screen.width()
           && 0 < h && h <= screen.height() && (area.contains(x, y) || area.contains(x + w, y + h));
}

/// The rectangle moved, and made smaller where it must, to lie whole inside the work area.
QRect keptInside(QRect rect, const QRect& area)
{
    if (!area.isValid())
        return rect;
    rect.setSize(rect.size().boundedTo(area.size()));
    rect.moveTo(std::clamp(rect.x(), area.x(), area.x() + area.width() - rect.width()),
                std::clamp(rect.y(), area.y(), area.y() + area.height() - rect.height()));
    return rect;
}

} // namespace

QSize NarvBoxMainWindow::fitWindowSize(const QSize& requested) const
{
    const QRect area = getMonitorWorkArea(this);
    if (!area.isValid())
        return {};
    const QSize work = area.size();
    const QSize unscaled = defaultSize(m_syncAssistantMode);
    const QSize wanted = KLiteStyle::dpiScaledSize(unscaled);
    const double ratio = double(unscaled.height()) / unscaled.width();

    if (work.width() < wanted.width() && work.height() < wanted.height())
        return work;
    int w = requested.width();
    if (w < wanted.width() || w > work.width())
        w = std::min(wanted.width(), work.width());
    int h = requested.height();
    if (h < wanted.height() || h > work.height()) {
        if (wanted.height() < work.height())
            h = std::min(int(std::lround(w * ratio)), work.height());
        else
            h = work.height();
    }
    return {w, h};
}

void NarvBoxMainWindow::restoreWindowGeometry()
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary)
        return;
    setUpdatesEnabled(false);
    const QSize screen = primary->geometry().size();
    const QRect area = getMonitorWorkArea(this);

    std::optional<narvbox::SavedWindowGeometry> saved;
    if (!m_syncAssistantMode)
        saved = narvbox::loadWindowGeometry({}, area);

    QRect rect;
    if (saved && saved->rect.isValid()) {
        rect = saved->maximized ? area : saved->rect;
    } else {
        const QSize fitted = fitWindowSize({});
        rect = centredIn(area, fitted, fitted);
    }
    // A saved window as large as the work area is a maximised one, whose normal place is the saved one. One that fills
    // the work area only because the area is smaller than it is not.
    const bool maximized = saved && saved->rect.isValid() && rect.size() == area.size();
    if (maximized)
        rect = saved->rect;

    if (!isAcceptable(rect, screen, area))
        rect = centredIn(area, fitWindowSize(rect.size()), rect.size());
    // Its size is fixed, and on a small or much scaled screen it is what the work area holds. There Qt rounds the work
    // area up, and gives a window a device pixel more than its size times the scale: a pixel less keeps it inside.
    const int rounding = devicePixelRatioF() > 1 ? 1 : 0;
    const QRect room = area.adjusted(0, 0, -rounding, -rounding);
    rect.setSize(KLiteStyle::dpiScaledSize(defaultSize(m_syncAssistantMode)).boundedTo(room.size()));
    if (m_syncAssistantMode) {
        rect.moveTo(area.x() + area.width() - rect.width() - px(kAssistantRightGap),
                    area.y() + area.height() - rect.height() - px(kAssistantBottomGap));
    }
    rect = keptInside(rect, room);
    setFixedSize(rect.size());
    move(rect.topLeft());
    if (maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
    setUpdatesEnabled(true);
}

void NarvBoxMainWindow::saveWindowGeometry()
{
    if (!m_syncAssistantMode)
        narvbox::saveWindowGeometry({}, this);
}
