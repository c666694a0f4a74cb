#pragma once

#include <QColor>

namespace zoreroz {

/// The colour of a role of skin/palette.json, such as "accent". It needs no skin.
QColor paletteColor(const QString& role);

} // namespace zoreroz

namespace KMorphHelpFunc {

/// The colour the fraction \a progress of the way from one colour to the other, alpha included.
QColor interpolate(const QColor& from, const QColor& to, double progress);

} // namespace KMorphHelpFunc
