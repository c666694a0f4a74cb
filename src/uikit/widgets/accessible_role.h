#pragma once

#include <QAccessible>

class QWidget;

namespace narvbox {

/// Gives a plain widget that acts as a control, such as a picture that opens a menu, the role that a screen reader
/// announces for it; Qt knows a plain widget only as a client area. The reader's press action presses the widget as
/// Space does. Set it first: naming a widget, as setAccessibleName() does, settles its role.
void setAccessibleRole(QWidget* widget, QAccessible::Role role);
/// Tells a screen reader whether such a widget, one of a set of choices, is the chosen one.
void setAccessibleChecked(QWidget* widget, bool checked);

} // namespace narvbox
