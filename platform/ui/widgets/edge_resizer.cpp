#include "platform/ui/widgets/edge_resizer.h"

#include "platform/os/window_move.h"
#include "platform/ui/lite_style.h"
#include "platform/ui/widgets/edge_zones.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace {

// The bands are 4 pixels wide, and a corner takes the 12 pixels of each band nearest to it: along the edges, not
// further in, so that the window's content keeps its clicks near the corners.
constexpr int edgeWidth = 4;
constexpr int cornerWidth = 12;

KEdgeZones zones()
{
    // Counted from the outermost pixel, which lies 0 in.
    const int border = px(edgeWidth) - 1;
    return {.border = border, .cornerDepth = border, .cornerLength = px(cornerWidth) - 1};
}

} // namespace

KEdgeResizer::KEdgeResizer(QWidget* window)
    : QObject(window)
    , m_window(window)
{
    window->installEventFilter(this);
    watchNativeWindow();
}

KEdgeResizer::~KEdgeResizer()
{
    showCursorFor({});
}

Qt::Edges KEdgeResizer::edgesAt(const QPoint& position) const
{
    if (m_window->isMaximized() || m_window->isFullScreen() || !m_window->rect().contains(position))
        return {};
    Qt::Edges movable;
    if (m_window->minimumWidth() < m_window->maximumWidth())
        movable |= Qt::LeftEdge | Qt::RightEdge;
    if (m_window->minimumHeight() < m_window->maximumHeight())
        movable |= Qt::TopEdge | Qt::BottomEdge;
    return zones().hit(position, m_window->rect(), movable).edges();
}

void KEdgeResizer::watchNativeWindow()
{
    // The native window sees the mouse before any child widget does.
    if (QWindow* handle = m_window->windowHandle())
        handle->installEventFilter(this);
}

bool KEdgeResizer::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::Leave || type == QEvent::Hide)
        showCursorFor({});
    if (watched == m_window) {
        if (type == QEvent::Show)
            watchNativeWindow();
        return false;
    }
    if (type != QEvent::MouseMove && type != QEvent::MouseButtonPress)
        return false;

    const auto* mouse = static_cast<QMouseEvent*>(event);
    const Qt::Edges edges = edgesAt(mouse->pos());
    if (type == QEvent::MouseMove) {
        showCursorFor(mouse->buttons() ? Qt::Edges() : edges);
        return false;
    }
    // The window manager takes the mouse and shows its own cursor; no event will say when the mouse has left.
    showCursorFor({});
    return edges && mouse->button() == Qt::LeftButton
           && os::startWindowResize(m_window->windowHandle(), edges, mouse->globalPos());
}

void KEdgeResizer::showCursorFor(Qt::Edges edges)
{
    if (edges == m_hoveredEdges)
        return;
    if (m_hoveredEdges)
        QGuiApplication::restoreOverrideCursor();
    if (edges)
        QGuiApplication::setOverrideCursor(KEdgeZones::cursorFor(edges));
    m_hoveredEdges = edges;
}
