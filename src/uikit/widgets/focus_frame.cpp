/*
 * Strokes two concentric rounded outlines just inside a rectangle, only when the style option
 * carries both focus flags, and puts the painter's state back afterwards.
 */
#include "uikit/widgets/focus_frame.h"

#include "platform/ui/lite_style.h"
#include "platform/ui/palette.h"

#include <QPainter>
#include <QStyleOption>

namespace narvbox {

void drawKeyboardFocusFrame(QPainter* painter, const QStyleOption& option, const QRect& rect, int radius)
{
    constexpr QStyle::State keyboardFocus = QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
    if ((option.state & keyboardFocus) != keyboardFocus)
        return;
    const double ring = KLiteStyle::dpiScaled(2);
    const double line = KLiteStyle::dpiScaled(1);
    const QRectF outer = QRectF(rect).adjusted(ring / 2, ring / 2, -ring / 2, -ring / 2);
    const QRectF inner =
        outer.adjusted(ring / 2 + line / 2, ring / 2 + line / 2, -ring / 2 - line / 2, -ring / 2 - line / 2);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(zoreroz::paletteColor("accent"), ring));
    painter->drawRoundedRect(outer, radius, radius);
    painter->setPen(QPen(zoreroz::paletteColor("surface"), line));
    painter->drawRoundedRect(inner, std::max(0.0, radius - ring), std::max(0.0, radius - ring));
    painter->restore();
}

} // namespace narvbox
