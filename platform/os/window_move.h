#pragma once

#include <QPoint>

class QWindow;

namespace os {

/// Hands a drag that the left button began at \a pressPos (global, as Qt gives it) to the window manager, which then
/// moves the window with the pointer. The spot that was grabbed stays under the pointer, however far the pointer went
/// before the press was handled. False when there is no window manager to do it, and the caller moves the window.
bool startWindowMove(QWindow* window, const QPoint& pressPos);

/// The same for a resize by \a edges, from a press at \a pressPos.
bool startWindowResize(QWindow* window, Qt::Edges edges, const QPoint& pressPos);

} // namespace os
