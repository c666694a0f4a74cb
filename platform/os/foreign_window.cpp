/*
 * Asks the X server about windows known only by id. Each call makes its own X11Connection and
 * waits for the server's answer.
 */
#include "platform/os/foreign_window.h"

#include "platform/os/x11_connection.h"

namespace os {

bool setTransientFor(quint32 window, quint32 owner)
{
    const X11Connection x11;
    if (!x11.isOpen() || window == owner || owner == XCB_NONE)
        return false;
    const auto cookie = xcb_change_property_checked(x11.get(), XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_TRANSIENT_FOR,
                                                    XCB_ATOM_WINDOW, 32, 1, &owner);
    // The checked request yields an error or nothing, so nothing means success.
    return !takeXcb(xcb_request_check(x11.get(), cookie));
}

bool isWindowGone(quint32 window)
{
    const X11Connection x11;
    if (!x11.isOpen())
        return false;
    const auto cookie = xcb_get_window_attributes_unchecked(x11.get(), window);
    // A lost connection brings no reply either, so only a connection that is still open proves the
    // window gone.
    return !takeXcb(xcb_get_window_attributes_reply(x11.get(), cookie, nullptr)) && x11.isOpen();
}

} // namespace os
