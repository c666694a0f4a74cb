#pragma once

#include <QtGlobal>

/// X11 windows by their ids, whichever process they belong to.
namespace os {

/// Has the window manager keep \a window above \a owner, as it keeps a dialog above its parent.
/// False without an X server or without such a window.
bool setTransientFor(quint32 window, quint32 owner);

/// True only when the X server says that there is no such window.
bool isWindowGone(quint32 window);

} // namespace os
