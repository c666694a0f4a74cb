#pragma once

#include <QtGlobal>

namespace os {

/// Has the window manager raise and focus a shown X11 window, although another program is in front.
/// False without an X server.
bool activateWindow(quintptr windowId);

} // namespace os
