#pragma once

class QAbstractButton;
class QKeyEvent;
class QWidget;

namespace zoreroz {

/// Return and Enter press the button of \a window that has the focus, as Space does; with the focus anywhere else,
/// such as on an option, a check box or a toggle (which change with Space), they press the window's default button.
/// True when one was pressed: the key is then used up.
bool pressFocusedButton(const QWidget* window, const QKeyEvent* event);

/// Makes \a button the default one of its window, which Return presses when the focus is on no other button, as a
/// dialog's confirmation is.
void setDefaultButton(QAbstractButton* button);

} // namespace zoreroz
