/*
 * Answers theme lookups from one shared skin and builds state-dependent colours, hints, icons and
 * text drawing on them. The value getters go through theme(), which stands in an empty loader
 * while there is no skin, so callers need no check of their own. State lookups form a suffixed
 * property name first and turn to the bare property when the theme lacks it. The icon loaders ask
 * the skin directly and give a null icon without one.
 */
#include "uikit/draw/draw_helper.h"

#include "platform/ui/skin/skin.h"

#include <QPainter>
#include <QPointer>
#include <QStyleOption>

namespace PyraLiteUi::KDrawHelper {
namespace {

// Holds the skin without owning it. If the skin is destroyed, this turns null, lookups give their
// fallbacks again and setCurrentSkin accepts another.
QPointer<KSkin> installedSkin;

const IKThememLoader& theme()
{
    // Static because a reference to it is returned.
    static const IKThememLoader empty;
    return installedSkin ? *installedSkin->getTheme() : empty;
}

QIcon::Mode iconMode(const QIcon& icon, const QStyleOption* option)
{
    if (!option)
        return QIcon::Normal;
    // The order decides between states: disabled beats pressed, and pressed beats hover, so Sunken
    // with MouseOver gives Selected.
    if (!(option->state & QStyle::State_Enabled))
        return QIcon::Disabled;
    const QIcon::Mode mode = option->state & QStyle::State_Sunken      ? QIcon::Selected
                             : option->state & QStyle::State_MouseOver ? QIcon::Active
                                                                       : QIcon::Normal;
    // An icon without pictures for the mode is shown as Normal; otherwise Qt could derive a tinted
    // one. Disabled has returned above without this check, which leaves Qt free to grey the icon.
    return icon.availableSizes(mode, QIcon::Off).isEmpty() ? QIcon::Normal : mode;
}

} // namespace

void setCurrentSkin(KSkin* skin)
{
    // Later calls are ignored while the first skin lives. A null skin leaves the place open.
    if (!installedSkin)
        installedSkin = skin;
}

KSkin* currentSkin()
{
    return installedSkin;
}

bool hasThemeClass(const QString& className)
{
    return theme().hasClass(className);
}

bool hasThemeImage(const QString& className)
{
    return theme().hasImage(className);
}

QColor getColorFromTheme(const QString& className, const QString& property, const QColor& fallback)
{
    return theme().getColor(className, property, fallback);
}

QFont getFontFromTheme(const QString& className, const QString& property, const QFont& fallback)
{
    return theme().getFont(className, property, fallback);
}

QGradient getGradientFromTheme(const QString& className, const QString& property, const QGradient& fallback)
{
    return theme().getGradient(className, property, fallback);
}

QImage getImageFromTheme(const QString& className, const QString& property, const QImage& fallback)
{
    return theme().getImage(className, property, fallback);
}

QImage getScaledImageFromTheme(const QString& className, const QString& property, const QSize& size,
                               Qt::AspectRatioMode mode, const QImage& fallback)
{
    return theme().getScaledImage(className, property, size, mode, fallback);
}

int getHintFromTheme(const QString& className, const QString& property, int fallback)
{
    return theme().getHint(className, property, fallback);
}

QPalette getPaletteFromTheme(const QString& className)
{
    struct Row
    {
        const char* property;
        QPalette::ColorGroup group;
        QPalette::ColorRole role;
    };
    static constexpr Row rows[] = {
        {"background", QPalette::All, QPalette::Window},
        {"title", QPalette::All, QPalette::WindowText},
        {"text", QPalette::All, QPalette::Text},
        {"background-hover", QPalette::Inactive, QPalette::Button},
        {"background-down", QPalette::Active, QPalette::Button},
        {"border", QPalette::All, QPalette::Shadow},
        {"border-hover", QPalette::Inactive, QPalette::Highlight},
        {"border-down", QPalette::Active, QPalette::Highlight},
    };
    QPalette palette;
    // Clears the roles in all groups first, since Button and Highlight get no row for the Disabled
    // group and would keep the default palette's colour there. With only "background-hover"
    // defined, Button ends up valid in Inactive and invalid in Active and Disabled.
    for (const Row& row : rows)
        palette.setColor(row.role, QColor());
    for (const Row& row : rows)
        palette.setColor(row.group, row.role, getColorFromTheme(className, row.property));
    return palette;
}

QString statePropertyName(const QString& property, const QStyleOption& option)
{
    // The order is the priority, as the first match wins: "text" for an option both Sunken and
    // MouseOver becomes "text-down". Disabled is tested before the table and beats them all.
    static constexpr std::pair<QStyle::StateFlag, const char*> suffixes[] = {
        {QStyle::State_Selected, "-selected"},
        {QStyle::State_Sunken, "-down"},
        {QStyle::State_MouseOver, "-hover"},
        {QStyle::State_HasFocus, "-focus"},
    };
    if (!(option.state & QStyle::State_Enabled))
        return property + "-disable";
    for (const auto& [flag, suffix] : suffixes) {
        if (option.state & flag)
            return property + suffix;
    }
    return property;
}

QColor getStateColor(const QString& className, const QString& property, const QStyleOption& option,
                     const QColor& fallback)
{
    // Looked up without the fallback, so that an invalid colour tells that the theme has none for
    // this state. Passing the fallback here would hide the bare property.
    const QColor color = getColorFromTheme(className, statePropertyName(property, option));
    return color.isValid() ? color : getColorFromTheme(className, property, fallback);
}

int getStateHint(const QString& className, const QString& property, const QStyleOption& option, int fallback)
{
    // A hint has no invalid value to test for, so the bare property's result is worked out first
    // and handed in as the fallback.
    return getHintFromTheme(className, statePropertyName(property, option),
                            getHintFromTheme(className, property, fallback));
}

QIcon loadIcon(const QString& names)
{
    return installedSkin ? installedSkin->getResourceLoader()->loadIcon(names) : QIcon();
}

QIcon loadThemeIcon(const QString& names, const QObject* owner)
{
    return installedSkin ? installedSkin->generatedThemeIcon(owner, loadIcon(names)) : QIcon();
}

QIcon loadFileIcon(const QFileInfo& file)
{
    // The leading :: is needed: without it the name would resolve to this namespace instead of the
    // global one.
    return ::KDrawHelper::loadIcon(file);
}

void drawText(QPainter* painter, const QRect& rect, const QString& text, int flags, const QFont& font,
              const QString& className, const QStyleOption& option, Qt::TextElideMode elideMode,
              const QString& property)
{
    // The caller's pen and font come back with restore().
    painter->save();
    painter->setPen(getStateColor(className, property, option));
    painter->setFont(font);
    // Shortened with the metrics of the font it is drawn in, or the result might not fit the
    // width.
    painter->drawText(rect, flags, QFontMetricsF(font).elidedText(text, elideMode, rect.width(), flags));
    painter->restore();
}

void drawIcon(QPainter* painter, const QRect& rect, const QIcon& icon, const QStyleOption* option)
{
    icon.paint(painter, rect, Qt::AlignCenter, iconMode(icon, option), QIcon::Off);
}

} // namespace PyraLiteUi::KDrawHelper
