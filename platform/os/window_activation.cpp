#include "platform/os/window_activation.h"

#include "platform/os/x11_connection.h"

namespace os {

bool activateWindow(quintptr windowId)
{
    const X11Connection x11;
    if (!x11.isOpen())
        return false;

    // A window manager may ignore a program that asks for the focus, but obeys a request made for the person.
    constexpr uint32_t kSourceIsPerson = 2;
    xcb_client_message_event_t message = {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(windowId);
    message.type = x11.atom("_NET_ACTIVE_WINDOW");
    message.data.data32[0] = kSourceIsPerson;
    message.data.data32[1] = XCB_CURRENT_TIME;

    const auto cookie = xcb_send_event_checked(
        x11.get(), false, x11.root(), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
        reinterpret_cast<const char*>(&message));
    return !takeXcb(xcb_request_check(x11.get(), cookie));
}

} // namespace os
