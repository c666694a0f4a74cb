#pragma once

class QKeyEvent;
class QWidget;

namespace zoreroz {

/// Return and Enter press the button of \a window that has the focus, as Space does (a check box or an option only
/// changes with Space). True when one was pressed: the key is then used up.
bool pressFocusedButton(const QWidget* window, const QKeyEvent* event);

} // namespace zoreroz
