#include "uikit/dialogs/window_geometry.h"

#include "core/settings/narvbox_settings.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

constexpr char kApplicationSettings[] = "Application Settings";
constexpr char kPosX[] = "WindowPosX";
constexpr char kPosY[] = "WindowPosY";
constexpr char kWidth[] = "WindowWidth";
constexpr char kHeight[] = "WindowHeight";
constexpr char kMaximized[] = "WindowIsMaximized";

/// Positioned at the group of one window.
class WindowSettings : public NarvBoxSettings
{
public:
    explicit WindowSettings(const QString& group)
    {
        beginGroup(kApplicationSettings);
        if (!group.isEmpty())
            beginGroup(group);
    }
};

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
    const WindowSettings settings(group);
    if (!settings.contains(kPosX))
        return std::nullopt;
    const auto number = [&](const char* key, int fallbackValue) { return settings.value(key, fallbackValue).toInt(); };
    return SavedWindowGeometry{.rect = QRect(number(kPosX, fallback.x()), number(kPosY, fallback.y()),
                                             number(kWidth, fallback.width()), number(kHeight, fallback.height())),
                               .maximized = settings.value(kMaximized, false).toBool()};
}

void saveWindowGeometry(const QString& group, const QWidget* window)
{
    WindowSettings settings(group);
    const QRect normal = window->normalGeometry();
    settings.setValue(kPosX, normal.x());
    settings.setValue(kPosY, normal.y());
    settings.setValue(kWidth, normal.width());
    settings.setValue(kHeight, normal.height());
    settings.setValue(kMaximized, window->isMaximized());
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
