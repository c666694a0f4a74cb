/*
 * Copies theme colours and fonts into a widget's own palette and font, skipping colours the theme
 * does not define.
 */
#include "uikit/guides/guide_look.h"

#include "core/helpers/widgets.h"
#include "uikit/draw/draw_helper.h"

#include <QLabel>

namespace narvbox::guides {

void applyBackground(QWidget* page)
{
    // Set even when the theme has no colour; the page then fills with its palette's Window colour.
    page->setAutoFillBackground(true);
    const QColor background = PyraLiteUi::KDrawHelper::getColorFromTheme(page->metaObject()->className(), "background");
    if (background.isValid())
        NarvBoxHelper::setPaletteColor(page, QPalette::Window, background);
}

void applyText(QLabel* label, const QString& className, const QString& property, bool withFont)
{
    if (withFont)
        label->setFont(PyraLiteUi::KDrawHelper::getFontFromTheme(className, property, label->font()));
    const QColor color = PyraLiteUi::KDrawHelper::getColorFromTheme(className, property);
    if (color.isValid())
        NarvBoxHelper::setPaletteColor(label, QPalette::WindowText, color);
}

} // namespace narvbox::guides
