#pragma once

class QPainter;
class QRect;
class QStyleOption;

namespace narvbox {

/// Marks a control that has the keyboard focus by the keyboard: a ring in the accent colour along its edge, with a
/// light line inside so that it shows on an accent-coloured control too. Nothing for focus that a click gave.
void drawKeyboardFocusFrame(QPainter* painter, const QStyleOption& option, const QRect& rect, int radius);

} // namespace narvbox
