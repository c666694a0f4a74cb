#include "platform/os/window_move.h"

#include "platform/os/mouse_watcher.h"
#include "platform/os/x11_connection.h"

#include <QScreen>
#include <QWindow>
#include <QX11Info>

#include <algorithm>
#include <cmath>
#include <optional>

namespace os {
namespace {

/// What the window manager does with the drag, in the numbers of its protocol.
enum class Drag : uint32_t {
    SizeTopLeft = 0,
    SizeTop = 1,
    SizeTopRight = 2,
    SizeRight = 3,
    SizeBottomRight = 4,
    SizeBottom = 5,
    SizeBottomLeft = 6,
    SizeLeft = 7,
    Move = 8,
    Cancel = 11,
};

constexpr uint32_t kSourceIsApplication = 1;
/// In entries: more than any window manager lists.
constexpr uint32_t kLongestFeatureList = 1024;

std::optional<Drag> resizeFor(Qt::Edges edges)
{
    const std::pair<Qt::Edges, Drag> table[] = {
        {Qt::TopEdge | Qt::LeftEdge, Drag::SizeTopLeft},         {Qt::TopEdge, Drag::SizeTop},
        {Qt::TopEdge | Qt::RightEdge, Drag::SizeTopRight},       {Qt::RightEdge, Drag::SizeRight},
        {Qt::BottomEdge | Qt::RightEdge, Drag::SizeBottomRight}, {Qt::BottomEdge, Drag::SizeBottom},
        {Qt::BottomEdge | Qt::LeftEdge, Drag::SizeBottomLeft},   {Qt::LeftEdge, Drag::SizeLeft},
    };
    const auto found =
        std::find_if(std::begin(table), std::end(table), [&](const auto& entry) { return entry.first == edges; });
    return found == std::end(table) ? std::nullopt : std::optional(found->second);
}

/// Qt's global positions are in its own pixels, which a scale factor makes larger than the server's. Each screen keeps
/// its corner where the server has it, and scales from there.
QPoint toServerPixels(const QWindow& window, const QPoint& global)
{
    const QScreen* screen = window.screen();
    if (!screen)
        return global;
    const QPoint origin = screen->geometry().topLeft();
    const QPointF scaled = QPointF(global - origin) * screen->devicePixelRatio();
    return origin + QPoint(int(std::lround(scaled.x())), int(std::lround(scaled.y())));
}

bool windowManagerSupports(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t feature)
{
    const auto cookie = xcb_get_property(connection, false, root, internAtom(connection, "_NET_SUPPORTED"),
                                         XCB_ATOM_ATOM, 0, kLongestFeatureList);
    const auto reply = takeXcb(xcb_get_property_reply(connection, cookie, nullptr));
    if (!reply || reply->format != 32)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / int(sizeof(xcb_atom_t));
    return std::find(atoms, atoms + count, feature) != atoms + count;
}

/// Whether the left button is down now, as the server sees it, whoever holds the pointer.
bool leftButtonHeld(xcb_connection_t* connection, xcb_window_t root)
{
    const auto reply = takeXcb(xcb_query_pointer_reply(connection, xcb_query_pointer(connection, root), nullptr));
    return reply && (reply->mask & XCB_BUTTON_MASK_1);
}

void sendMoveResize(xcb_connection_t* connection, xcb_window_t root, const QWindow& window, Drag drag, const QPoint& at)
{
    xcb_client_message_event_t message = {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window.winId());
    message.type = internAtom(connection, "_NET_WM_MOVERESIZE");
    message.data.data32[0] = uint32_t(at.x());
    message.data.data32[1] = uint32_t(at.y());
    message.data.data32[2] = uint32_t(drag);
    message.data.data32[3] = XCB_BUTTON_INDEX_1;
    message.data.data32[4] = kSourceIsApplication;
    xcb_send_event(connection, false, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

/// Goes through Qt's own connection: the pointer grab that the press gave is Qt's, and only its holder can let go of
/// it. The window manager's grab would fail while it is held, and on one connection the release comes first.
///
/// A window manager that takes the drag over after the button went up would move the window with the pointer until
/// the next click, which it would eat: a quick click, a menu that opens or another grab are enough. So the drag starts
/// only while the button is held, and its release ends it whoever has the pointer then: after a drag the window manager
/// has ended it already, and the end changes nothing.
bool startDrag(QWindow& window, Drag drag, const QPoint& pressPos)
{
    xcb_connection_t* connection = QX11Info::connection();
    const auto root = static_cast<xcb_window_t>(QX11Info::appRootWindow());
    const xcb_atom_t moveResize = internAtom(connection, "_NET_WM_MOVERESIZE");
    if (moveResize == XCB_ATOM_NONE || !windowManagerSupports(connection, root, moveResize))
        return false;

    // Watching from before the look at the button, so that no release falls between the two.
    auto* release = new MouseWatcher(&window);
    if (!leftButtonHeld(connection, root)) {
        // The click is over: there is nothing to drag.
        delete release;
        return true;
    }
    const QPoint at = toServerPixels(window, pressPos);
    QObject::connect(release, &MouseWatcher::buttonChanged, release,
                     [connection, root, &window, release, at](const MouseMessage& message) {
                         if (message.button != Qt::LeftButton || message.pressed)
                             return;
                         sendMoveResize(connection, root, window, Drag::Cancel, at);
                         release->deleteLater();
                     });
    xcb_ungrab_pointer(connection, XCB_CURRENT_TIME);
    sendMoveResize(connection, root, window, drag, at);
    return true;
}

} // namespace

bool startWindowMove(QWindow* window, const QPoint& pressPos)
{
    if (!window)
        return false;
    if (!QX11Info::isPlatformX11())
        return window->startSystemMove();
    return startDrag(*window, Drag::Move, pressPos);
}

bool startWindowResize(QWindow* window, Qt::Edges edges, const QPoint& pressPos)
{
    if (!window)
        return false;
    if (!QX11Info::isPlatformX11())
        return window->startSystemResize(edges);
    const std::optional<Drag> drag = resizeFor(edges);
    return drag && startDrag(*window, *drag, pressPos);
}

} // namespace os
