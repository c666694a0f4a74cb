#pragma once

class QPainterPath;
class QRect;
class QWidget;

/// Activating and placing windows. A null widget is left alone.
namespace narvbox::NarvBoxHelper {

/// Brings the widget's window to the front and gives it the keyboard, even while another program has it.
void forceForegroundWindow(QWidget* widget);
/// The polite form, which the window manager may refuse while the person works in another program.
void bringWindowToFront(QWidget* widget);

/// The outermost ancestor, which unlike QWidget::window() does not stop at a dialog.
QWidget* topLevelParentWidget(QWidget* widget);

/// Centres the widget on the primary screen.
void moveToScreenCenter(QWidget* widget);

QPainterPath roundedRectPath(const QRect& rect, int radius);

} // namespace narvbox::NarvBoxHelper
