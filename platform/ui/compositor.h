#pragma once

class QWidget;

namespace zoreroz {

/// Whether windows can be translucent. Without a compositor, whatever a window leaves transparent is black.
bool hasCompositor();

/// Lets the parent window show through \a overlay, a window of its own that covers it: by translucency where there is
/// a compositor, and otherwise by painting over a picture of the parent. Call it before the first show.
void makeSeeThrough(QWidget* overlay);

} // namespace zoreroz
