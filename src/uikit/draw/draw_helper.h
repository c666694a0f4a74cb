#pragma once

#include "platform/ui/draw_helper.h"
#include "platform/ui/skin/theme_loader.h"

#include <QFont>
#include <QGradient>
#include <QPalette>

#include <functional>

class KSkin;
class QStyleOption;

/// Looks values up in the add-on's skin, by theme class and property, and draws with them. Until a skin is installed
/// every lookup gives its fallback. GUI thread only.
namespace PyraLiteUi::KDrawHelper {

using ::KDrawHelper::getBoundPath;
using enum ::KDrawHelper::RoundFlag;

using PathBuilder = std::function<QPainterPath(const QRect& rect, int radius, int roundFlags)>;

struct KDrawBackGroundExArgs
{
    static constexpr double noBlending = -1.0;

    /// The shape, where the theme gives none. The radius is in 96-dpi pixels.
    int roundFlags = RoundNone;
    int borderRadius = 0;
    /// How far fill and border are blended towards their hover colours.
    double hoverProgress = noBlending;
    /// Builds the outline in place of getBoundPath.
    PathBuilder pathBuilder;
    /// Takes the shape above as it is: neither from the theme nor scaled.
    bool fixedShape = false;
    /// For an image that is aligned to the main window: the widget being painted, and that window on the screen.
    QWidget* widget = nullptr;
    QRect windowRect;
};

/// The first skin stays for good.
void setCurrentSkin(KSkin* skin);
KSkin* currentSkin();

bool hasThemeClass(const QString& className);
bool hasThemeImage(const QString& className);
QColor getColorFromTheme(const QString& className, const QString& property, const QColor& fallback = {});
QFont getFontFromTheme(const QString& className, const QString& property, const QFont& fallback = {});
QGradient getGradientFromTheme(const QString& className, const QString& property,
                               const QGradient& fallback = noGradient());
QImage getImageFromTheme(const QString& className, const QString& property, const QImage& fallback = {});
QImage getScaledImageFromTheme(const QString& className, const QString& property, const QSize& size,
                               Qt::AspectRatioMode mode, const QImage& fallback = {});
int getHintFromTheme(const QString& className, const QString& property, int fallback = 0);

/// What the class leaves undefined is an invalid colour. For Button and Highlight, the Inactive group holds the hover
/// colours and the Active group the pressed ones.
QPalette getPaletteFromTheme(const QString& className);

/// \a property with the suffix of the option's state: "-disable", "-selected", "-down", "-hover", "-focus" or none.
QString statePropertyName(const QString& property, const QStyleOption& option);

// The value for the option's state where the theme has one, else that of the bare property.
QColor getStateColor(const QString& className, const QString& property, const QStyleOption& option,
                     const QColor& fallback = {});
int getStateHint(const QString& className, const QString& property, const QStyleOption& option, int fallback = 0);

/// \a names is one name, or the variants "normal;active;selected;disabled".
QIcon loadIcon(const QString& names);
/// The icon as it looks in the area of \a owner.
QIcon loadThemeIcon(const QString& names, const QObject* owner);
QIcon loadFileIcon(const QFileInfo& file);

/// Fill, border, images and focus frame of a class; nothing for one that the theme does not define.
void drawBackGround(QPainter* painter, const QRect& rect, const QString& className, const QStyleOption& option,
                    const KDrawBackGroundExArgs& args = {});
void drawText(QPainter* painter, const QRect& rect, const QString& text, int flags, const QFont& font,
              const QString& className, const QStyleOption& option, Qt::TextElideMode elideMode = Qt::ElideRight,
              const QString& property = ::KDrawHelper::Prop_Text);
/// Centred, in the mode of the option's state.
void drawIcon(QPainter* painter, const QRect& rect, const QIcon& icon, const QStyleOption* option = nullptr);

} // namespace PyraLiteUi::KDrawHelper
