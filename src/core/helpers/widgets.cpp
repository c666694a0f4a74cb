#include "core/helpers/widgets.h"

#include <QWidget>

namespace narvbox::NarvBoxHelper {
namespace {

void setColors(QWidget* widget, std::initializer_list<std::pair<QPalette::ColorRole, QColor>> colors)
{
    if (!widget)
        return;
    QPalette palette = widget->palette();
    for (const auto& [role, color] : colors)
        palette.setColor(role, color);
    widget->setPalette(palette);
}

template <typename Value>
void changeFont(QWidget* widget, void (QFont::*set)(Value), Value value)
{
    if (!widget)
        return;
    QFont font = widget->font();
    (font.*set)(value);
    widget->setFont(font);
}

} // namespace

void setPaletteColor(QWidget* widget, QPalette::ColorRole role, const QColor& color)
{
    setColors(widget, {{role, color}});
}

void setTextHighlightLinkColors(QWidget* widget, const QColor& text, const QColor& highlight, const QColor& link)
{
    setColors(widget, {{QPalette::Text, text}, {QPalette::Highlight, highlight}, {QPalette::Link, link}});
}

void setFontPixelSize(QWidget* widget, int pixels)
{
    changeFont(widget, &QFont::setPixelSize, pixels);
}

void setFontBold(QWidget* widget, bool bold)
{
    changeFont(widget, &QFont::setBold, bold);
}

} // namespace narvbox::NarvBoxHelper
