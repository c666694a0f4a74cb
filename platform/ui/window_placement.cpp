#include "platform/ui/window_placement.h"

#include "platform/ui/lite_style.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace zoreroz {
namespace {

/// The room left between a window and the one on top that it makes way for.
constexpr int kGap = 8;

bool isPlaced(const QWidget* window)
{
    const Qt::WindowType type = window->windowType();
    return window->isWindow() && (type == Qt::Window || type == Qt::Dialog)
           && !window->testAttribute(Qt::WA_DontShowOnScreen) && !window->isMaximized() && !window->isFullScreen()
           && !window->windowFlags().testFlag(Qt::WindowStaysOnTopHint)
           && !window->windowFlags().testFlag(Qt::X11BypassWindowManagerHint);
}

/// Whether \a window lies under \a other when both are shown: \a other stays on top and is none of its owners,
/// above which the window manager keeps a dialog.
bool covers(const QWidget* other, const QWidget* window)
{
    if (other == window || !other->isVisible() || other->isMinimized() || !other->isWindow()
        || !other->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
        return false;
    }
    const Qt::WindowType type = other->windowType();
    if (type != Qt::Window && type != Qt::Dialog)
        return false;
    for (const QWidget* owner = window->parentWidget(); owner; owner = owner->parentWidget()) {
        if (owner->window() == other)
            return false;
    }
    return true;
}

/// \a place moved by as little as it takes into \a area.
QRect inside(QRect place, const QRect& area)
{
    place.moveLeft(std::max(area.left(), std::min(place.left(), area.right() + 1 - place.width())));
    place.moveTop(std::max(area.top(), std::min(place.top(), area.bottom() + 1 - place.height())));
    return place;
}

/// The nearest place beside \a obstacle, inside \a area, for a window at \a place; \a place itself when there is none.
QRect besides(const QRect& place, const QRect& obstacle, const QRect& area)
{
    const int gap = px(kGap);
    QRect left = place, right = place, above = place, below = place;
    left.moveRight(obstacle.left() - 1 - gap);
    right.moveLeft(obstacle.right() + 1 + gap);
    above.moveBottom(obstacle.top() - 1 - gap);
    below.moveTop(obstacle.bottom() + 1 + gap);
    QRect best = place;
    int shortest = std::numeric_limits<int>::max();
    for (const QRect& candidate : {left, right, above, below}) {
        const QRect fitted = inside(candidate, area);
        if (fitted.intersects(obstacle) || !area.contains(fitted))
            continue;
        const int distance = (fitted.topLeft() - place.topLeft()).manhattanLength();
        if (distance < shortest) {
            shortest = distance;
            best = fitted;
        }
    }
    return best;
}

class Placement : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Before the window is mapped, so that the window manager takes the place as the program's.
        if (event->type() == QEvent::Show && watched->isWidgetType())
            placeInSight(static_cast<QWidget*>(watched));
        return false;
    }
};

} // namespace

void placeInSight(QWidget* window)
{
    if (!isPlaced(window))
        return;
    QList<const QWidget*> onTop;
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (covers(other, window))
            onTop << other;
    }
    // Without a window on top, where a window opens is its own matter and the window manager's, who keep it on the
    // screen.
    if (onTop.isEmpty())
        return;
    QRect frame = window->frameGeometry();
    const bool placed = window->testAttribute(Qt::WA_Moved);
    // A window that nobody placed would be placed by the window manager, which knows nothing of the window on top:
    // it goes to the middle of its owner or of the screen, and on from there.
    const QScreen* screen =
        placed ? QGuiApplication::screenAt(frame.center()) : QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = window->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    if (!placed) {
        const QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
        frame.moveCenter(owner && owner->isVisible() ? owner->frameGeometry().center() : area.center());
    }
    QRect place = inside(frame, area);
    for (const QWidget* other : std::as_const(onTop)) {
        if (place.intersects(other->frameGeometry()))
            place = besides(place, other->frameGeometry(), area);
    }
    if (!placed || place.topLeft() != window->frameGeometry().topLeft())
        window->move(place.topLeft());
    // A screen too small to have room beside the window on top: the window belongs to it, as its dialogs do, so
    // that the window manager keeps it above it rather than under it.
    for (const QWidget* other : std::as_const(onTop)) {
        if (place.intersects(other->frameGeometry()) && window->windowHandle() && other->windowHandle()) {
            window->windowHandle()->setTransientParent(other->windowHandle());
            return;
        }
    }
}

void keepWindowsInSight(QGuiApplication* application)
{
    static QObject* placement = nullptr;
    if (placement || !application)
        return;
    placement = new Placement(application);
    application->installEventFilter(placement);
}

} // namespace zoreroz
