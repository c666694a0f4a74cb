#pragma once

class QRect;
class QRegion;
class QWidget;

namespace zoreroz {

/// Whether windows can be translucent. Without a compositor, whatever a window leaves transparent is black.
bool hasCompositor();

/// Lets the parent window show through \a overlay, a window of its own that covers it: by translucency where there is
/// a compositor, and otherwise by painting over a picture of the parent. Call it before the first show.
void makeSeeThrough(QWidget* overlay);

/// The pixels of \a rect with its corners rounded by \a radius: those whose centres lie inside the rounded shape, the
/// same in each corner. As a window's mask it cuts off the corners that would be black without a compositor, and
/// leaves no pixel that antialiased painting has only touched.
QRegion roundedMask(const QRect& rect, int radius);

} // namespace zoreroz
