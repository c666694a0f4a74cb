#pragma once

#include <QString>

class QLabel;
class QWidget;

// The look that small pages, the guides of this folder and the features' pages of their kind, take from the theme class
// named after their own class. What the skin does not give is left as the palette has it.
namespace narvbox::guides {

/// Fills the page with the theme's "background".
void applyBackground(QWidget* page);
/// The theme's text colour of \a property, and with \a withFont its font too.
void applyText(QLabel* label, const QString& className, const QString& property, bool withFont);

} // namespace narvbox::guides
