#include "platform/ui/widgets/edge_resizer.h"

#include "platform/os/window_move.h"
#include "platform/ui/lite_style.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace {

constexpr int edgeWidth = 4;
constexpr int cornerWidth = 12;

Qt::CursorShape cursorShape(Qt::Edges edges)
{
    if (edges == (Qt::TopEdge | Qt::LeftEdge) || edges == (Qt::BottomEdge | Qt::RightEdge))
        return Qt::SizeFDiagCursor;
    if (edges == (Qt::TopEdge | Qt::RightEdge) || edges == (Qt::BottomEdge | Qt::LeftEdge))
        return Qt::SizeBDiagCursor;
    return edges & (Qt::LeftEdge | Qt::RightEdge) ? Qt::SizeHorCursor : Qt::SizeVerCursor;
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
    const auto within = [&](int distance) {
        Qt::Edges edges;
        if (m_window->minimumWidth() < m_window->maximumWidth()) {
            edges.setFlag(Qt::LeftEdge, position.x() < distance);
            edges.setFlag(Qt::RightEdge, position.x() >= m_window->width() - distance);
        }
        if (m_window->minimumHeight() < m_window->maximumHeight()) {
            edges.setFlag(Qt::TopEdge, position.y() < distance);
            edges.setFlag(Qt::BottomEdge, position.y() >= m_window->height() - distance);
        }
        return edges;
    };
    return within(px(edgeWidth)) ? within(px(cornerWidth)) : Qt::Edges();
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
        QGuiApplication::setOverrideCursor(cursorShape(edges));
    m_hoveredEdges = edges;
}
