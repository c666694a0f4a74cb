#pragma once

#include <QPalette>

class QWidget;

/// Changing one aspect of a widget's palette or font. A null widget is left alone.
namespace narvbox::NarvBoxHelper {

void setPaletteColor(QWidget* widget, QPalette::ColorRole role, const QColor& color);
void setTextHighlightLinkColors(QWidget* widget, const QColor& text, const QColor& highlight, const QColor& link);
void setFontPixelSize(QWidget* widget, int pixels);
void setFontBold(QWidget* widget, bool bold);

} // namespace narvbox::NarvBoxHelper
