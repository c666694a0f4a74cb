#include "uikit/dialogs/window_geometry.h"

#include "core/settings/window_geometry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

using namespace narvbox::settings;

int squaredDistance(const QRect& area, const QPoint& point)
{
    const int dx = std::max({area.left() - point.x(), 0, point.x() - area.right()});
    const int dy = std::max({area.top() - point.y(), 0, point.y() - area.bottom()});
    return dx * dx + dy * dy;
}

} // namespace

QRect getMonitorWorkArea(const QWidget* widget)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (!widget || screens.isEmpty())
        return {};
    const QRect frame = widget->frameGeometry();
    // The screen that holds most of the window, or else the one closest to it.
    const auto overlap = [&](const QScreen* screen) {
        const QRect common = screen->geometry() & frame;
        return common.isEmpty() ? 0LL : qint64(common.width()) * common.height();
    };
    const QScreen* best = *std::max_element(screens.begin(), screens.end(), [&](const QScreen* a, const QScreen* b) {
        const qint64 first = overlap(a);
        const qint64 second = overlap(b);
        if (first != second)
            return first < second;
        return squaredDistance(a->geometry(), frame.center()) > squaredDistance(b->geometry(), frame.center());
    });
    return best->availableGeometry();
}

namespace narvbox {

std::optional<SavedWindowGeometry> loadWindowGeometry(const QString& group, const QRect& fallback)
{
    if (!windowPosX[group].isSet())
        return std::nullopt;
    const auto number = [&](const SettingFamily<int>& family, int fallbackValue) {
        return family[group].withDefault(fallbackValue).value();
    };
    return SavedWindowGeometry{.rect = QRect(number(windowPosX, fallback.x()), number(windowPosY, fallback.y()),
                                             number(windowWidth, fallback.width()),
                                             number(windowHeight, fallback.height())),
                               .maximized = windowIsMaximized[group].value()};
}

void saveWindowGeometry(const QString& group, const QWidget* window)
{
    const QRect normal = window->normalGeometry();
    windowPosX[group].set(normal.x());
    windowPosY[group].set(normal.y());
    windowWidth[group].set(normal.width());
    windowHeight[group].set(normal.height());
    windowIsMaximized[group].set(window->isMaximized());
}

std::optional<SavedWindowGeometry> restoreWindowSize(const QString& group, QWidget* window)
{
    window->setUpdatesEnabled(false);
    const auto saved = loadWindowGeometry(group, getMonitorWorkArea(window));
    // Nothing saved: the window grows to its minimum size, and a fixed size stays.
    window->resize(saved ? saved->rect.size() : QSize(0, 0));
    if (saved && saved->maximized)
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
    window->setUpdatesEnabled(true);
    return saved;
}

} // namespace narvbox
