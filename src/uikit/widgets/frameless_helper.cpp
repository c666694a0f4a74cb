/*
 * Watches one widget through an event filter and turns left-button presses and pointer moves into
 * moving, resizing and cursor changes. A press fixes where the drag began and offers it to the
 * window manager; only if that is refused do the following mouse moves shift or resize the widget
 * here. Pulling the widget back onto its screen follows a release: at once when the widget
 * receives it, otherwise through a mouse watcher and a timer that waits for the moves to end. The
 * option flags are shared by pointer and may change at any time.
 */
#include "uikit/widgets/frameless_helper.h"

#include "platform/os/mouse_watcher.h"
#include "platform/os/window_move.h"
#include "platform/ui/lite_style.h"
#include "platform/ui/widgets/edge_zones.h"

#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

/// Where a point lies on the frame of a widget. The corners reach a little beyond the edges, inwards and outwards,
/// so that they are easier to hit.
struct FramelessEdgeState
{
    bool onEdges = false;
    bool onLeftEdge = false;
    bool onRightEdge = false;
    bool onTopEdge = false;
    bool onBottomEdge = false;
    bool onTopLeftEdge = false;
    bool onBottomLeftEdge = false;
    bool onTopRightEdge = false;
    bool onBottomRightEdge = false;
    int borderWidth = px(6);
    int titleHeight = 0;

    // Clears the hit and its flags but carries over the border width and title height, which are
    // settings and not results of a hit.
    void reset() { *this = {.borderWidth = borderWidth, .titleHeight = titleHeight}; }

    void recalculate(const QPoint& global, const QRect& frame)
    {
        const int reach = px(3);
        const KEdgeZones zones{.border = borderWidth,
                               .cornerDepth = borderWidth + reach,
                               .cornerLength = borderWidth + reach,
                               .cornerOutside = reach};
        // The far edges take in the line just past the frame's last pixel.
        hit = zones.hit(global, frame.adjusted(0, 0, 1, 1));
        onLeftEdge = hit.sides.testFlag(Qt::LeftEdge);
        onRightEdge = hit.sides.testFlag(Qt::RightEdge);
        onTopEdge = hit.sides.testFlag(Qt::TopEdge);
        onBottomEdge = hit.sides.testFlag(Qt::BottomEdge);
        onTopLeftEdge = hit.onCorner(Qt::TopLeftCorner);
        onBottomLeftEdge = hit.onCorner(Qt::BottomLeftCorner);
        onTopRightEdge = hit.onCorner(Qt::TopRightCorner);
        onBottomRightEdge = hit.onCorner(Qt::BottomRightCorner);
        onEdges = hit.any();
    }

    /// The edges that a drag from here moves: a corner before an edge.
    Qt::Edges edges() const { return hit.edges(); }

    /// The same as the flags above, as the zones gave it.
    KEdgeHit hit;
};

/// How long a window that the window manager has moved must stand still before it counts as placed.
constexpr int settleMs = 100;

} // namespace

struct FramelessHelper::Options
{
    bool movable = false;
    bool resizable = false;
    bool keepInScreen = false;
};

/// The state of the one widget that a helper follows.
class FramelessHelper::FramelessWidgetData
{
public:
    // The options stay owned by the helper and are read afresh as events come. Mouse tracking
    // makes moves arrive with no button held, which the cursor shape over the edges depends on.
    FramelessWidgetData(const Options* options, QWidget* widget)
        : m_options(options)
        , m_widget(widget)
    {
        widget->setMouseTracking(true);
        widget->setAttribute(Qt::WA_Hover, true);
        m_settleTimer.setSingleShot(true);
        m_settleTimer.setInterval(settleMs);
        QObject::connect(&m_settleTimer, &QTimer::timeout, [this] { keepInScreen(); });
    }

    ~FramelessWidgetData()
    {
        if (!m_widget)
            return;
        // The helper leaves the window flags alone: setting them again would recreate the window, which is being
        // destroyed when its child, this helper, is.
        m_widget->setMouseTracking(false);
        m_widget->setAttribute(Qt::WA_Hover, false);
    }

    QWidget* widget() const { return m_widget; }

    // Both states get the height; the press test and keepInScreen read it from m_moveMousePos.
    void setTitleHeight(int height)
    {
        m_pressedMousePos.titleHeight = height;
        m_moveMousePos.titleHeight = height;
    }

    void handleEvent(QEvent* event)
    {
        if (!m_widget)
            return;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            handleMousePress(static_cast<QMouseEvent*>(event));
            break;
        case QEvent::MouseButtonRelease:
            handleMouseRelease(static_cast<QMouseEvent*>(event));
            break;
        case QEvent::MouseMove:
            handleMouseMove(static_cast<QMouseEvent*>(event));
            break;
        case QEvent::Leave:
            // During a drag the pointer may run ahead of the widget and leave it, so the cursor
            // shape stays while the button is down.
            if (!m_leftButtonPressed)
                unsetCursor();
            break;
        case QEvent::HoverMove:
            if (m_options->resizable)
                updateCursorShape(m_widget->mapToGlobal(static_cast<QHoverEvent*>(event)->pos()));
            break;
        case QEvent::Move:
            // Only a running timer is restarted, so moves before the release do not count. A
            // release at 0 ms and a last move at 60 ms lead to keepInScreen at 160 ms.
            if (m_settleTimer.isActive())
                m_settleTimer.start();
            break;
        default:
            break;
        }
    }

    /// Brings a widget that was dragged off its screen's work area back, far enough for its title strip to show.
    void keepInScreen()
    {
        if (!m_widget || !m_options->keepInScreen)
            return;
        const QScreen* screen = m_widget->screen();
        const QRect area = screen ? screen->availableGeometry() : QRect();
        if (area.isNull())
            return;
        const QRect geometry = m_widget->geometry();
        QPoint position = geometry.topLeft();
        if (geometry.left() < area.left())
            position.setX(area.left());
        else if (geometry.right() > area.right())
            position.setX(area.right() - geometry.width() - 1);
        // Downwards, only the title strip has to stay visible. With an area bottom of 1039 and a
        // title of 40, a top at 1020 puts the strip's end at 1060, so the widget moves up to 998.
        const int title = m_moveMousePos.titleHeight;
        if (geometry.top() < area.top())
            position.setY(area.top());
        else if (geometry.top() + title > area.bottom())
            position.setY(area.bottom() - title - 1);
        if (position != geometry.topLeft())
            m_widget->move(position);
    }

private:
    void handleMousePress(const QMouseEvent* event)
    {
        if (event->button() != Qt::LeftButton)
            return;
        m_leftButtonPressed = true;
        m_leftButtonTitlePressed = event->pos().y() < m_moveMousePos.titleHeight;
        m_pressedMousePos.recalculate(event->globalPos(), m_widget->frameGeometry());
        // Measured from the frame's corner because QWidget::move places the frame, not the client
        // area.
        m_dragPos = event->globalPos() - m_widget->frameGeometry().topLeft();
        if (startSystemMoveResize(event->globalPos())) {
            // Once the window manager has the drag, the pressed state must go, or later mouse
            // moves would drag the widget here as well.
            release();
            awaitSystemRelease();
        }
    }

    /// The window manager has the mouse now: the release that ends its drag reaches the desktop, not this widget.
    void awaitSystemRelease()
    {
        if (!m_options->keepInScreen)
            return;
        m_releaseWatcher = std::make_unique<os::MouseWatcher>();
        QObject::connect(m_releaseWatcher.get(), &os::MouseWatcher::buttonChanged,
                         [this](const os::MouseMessage& message) {
                             if (message.button != Qt::LeftButton || message.pressed)
                                 return;
                             // The watcher is emitting the signal that runs this code, so the
                             // pointer gives it up and the event loop deletes it later, instead of
                             // it being destroyed in the middle of its own signal.
                             m_releaseWatcher.release()->deleteLater();
                             m_settleTimer.start();
                         });
    }

    /// Hands the drag to the window manager, which moves and resizes windows as the person is used to. False when
    /// there is none to do it, and the drag is done here.
    bool startSystemMoveResize(const QPoint& pressPos)
    {
        QWindow* window = m_widget->windowHandle();
        if (!window)
            return false;
        // An edge wins over the title strip where the two overlap, and a refused resize does not
        // turn into a move. handleMouseMove chooses in the same order, so the fallback does what
        // was offered.
        if (m_options->resizable && m_pressedMousePos.onEdges)
            return os::startWindowResize(window, m_pressedMousePos.edges(), pressPos);
        return m_options->movable && m_leftButtonTitlePressed && os::startWindowMove(window, pressPos);
    }

    void handleMouseRelease(const QMouseEvent* event)
    {
        if (event->button() == Qt::LeftButton)
            release();
    }

    void release()
    {
        m_leftButtonPressed = false;
        m_leftButtonTitlePressed = false;
        m_pressedMousePos.reset();
    }

    void handleMouseMove(const QMouseEvent* event)
    {
        if (!m_leftButtonPressed) {
            if (m_options->resizable)
                updateCursorShape(event->globalPos());
            return;
        }
        if (m_options->resizable && m_pressedMousePos.onEdges)
            resizeTo(event->globalPos());
        else if (m_options->movable && m_leftButtonTitlePressed)
            m_widget->move(event->globalPos() - m_dragPos);
    }

    // Works from the frame as it is now and the edges fixed at the press, so the pointer may leave
    // the edge zone while dragging. A corner moves two sides; the sides not being dragged keep
    // their place.
    void resizeTo(const QPoint& global)
    {
        const QRect origin = m_widget->frameGeometry();
        const Qt::Edges edges = m_pressedMousePos.edges();
        QRect wanted = origin;
        if (edges & Qt::LeftEdge)
            wanted.setLeft(global.x());
        if (edges & Qt::RightEdge)
            wanted.setRight(global.x());
        if (edges & Qt::TopEdge)
            wanted.setTop(global.y());
        if (edges & Qt::BottomEdge)
            wanted.setBottom(global.y());
        // Dragging a side past the opposite one gives no valid rectangle; the widget then keeps
        // its last size.
        if (!wanted.isValid())
            return;
        // Too narrow a result takes back the horizontal change, on whichever side moved. With a
        // minimum of 300 and a frame from 100 to 499, dragging the left side to 250 leaves 250
        // pixels, so left returns to 100; a height change in the same step still applies.
        if (wanted.width() < m_widget->minimumWidth()) {
            if (wanted.left() == origin.left())
                wanted.setRight(origin.right());
            else
                wanted.setLeft(origin.left());
        }
        if (wanted.height() < m_widget->minimumHeight()) {
            if (wanted.top() == origin.top())
                wanted.setBottom(origin.bottom());
            else
                wanted.setTop(origin.top());
        }
        // This relies on the widget having no system frame: only then do frameGeometry and
        // setGeometry mean the same rectangle.
        m_widget->setGeometry(wanted);
    }

    void updateCursorShape(const QPoint& global)
    {
        if (m_widget->isFullScreen() || m_widget->isMaximized()) {
            unsetCursor();
            return;
        }
        m_moveMousePos.recalculate(global, m_widget->frameGeometry());
        if (const Qt::Edges edges = m_moveMousePos.edges()) {
            m_widget->setCursor(KEdgeZones::cursorFor(edges));
            m_cursorShapeChanged = true;
        } else {
            unsetCursor();
        }
    }

    void unsetCursor()
    {
        // Undoes only a shape that updateCursorShape set, so that the widget's own cursor is not
        // dropped with every Leave or move.
        if (std::exchange(m_cursorShapeChanged, false))
            m_widget->unsetCursor();
    }

    const Options* m_options;
    QPointer<QWidget> m_widget;
    QPoint m_dragPos;
    FramelessEdgeState m_pressedMousePos;
    FramelessEdgeState m_moveMousePos;
    bool m_leftButtonPressed = false;
    bool m_cursorShapeChanged = false;
    bool m_leftButtonTitlePressed = false;
    std::unique_ptr<os::MouseWatcher> m_releaseWatcher;
    QTimer m_settleTimer;
};

FramelessHelper::FramelessHelper(QObject* parent)
    : QObject(parent)
    , m_options(std::make_unique<Options>())
{
}

// Defined here, where the nested types are complete, as unique_ptr needs in order to delete them.
FramelessHelper::~FramelessHelper() = default;

void FramelessHelper::activateOn(QWidget* widget)
{
    if (m_widgetData || !widget)
        return;
    m_widgetData = std::make_unique<FramelessWidgetData>(m_options.get(), widget);
    widget->installEventFilter(this);
}

// Does nothing before activateOn, because the height is held in the widget's state; the other
// settings may come before or after it.
void FramelessHelper::setTitleHeight(int height)
{
    if (height != 0 && m_widgetData)
        m_widgetData->setTitleHeight(height);
}

void FramelessHelper::setWidgetMovable(bool movable)
{
    m_options->movable = movable;
}

void FramelessHelper::setWidgetResizable(bool resizable)
{
    m_options->resizable = resizable;
}

void FramelessHelper::setKeepInScreen(bool keep)
{
    m_options->keepInScreen = keep;
}

bool FramelessHelper::eventFilter(QObject* watched, QEvent* event)
{
    if (m_widgetData && watched == m_widgetData->widget()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::Leave:
        case QEvent::HoverMove:
        case QEvent::Move:
            m_widgetData->handleEvent(event);
            break;
        case QEvent::MouseButtonRelease:
            m_widgetData->handleEvent(event);
            m_widgetData->keepInScreen();
            break;
        default:
            break;
        }
    }
    // The base filter returns false, so the widget still gets the events handled above.
    return QObject::eventFilter(watched, event);
}
