#include "uikit/draw/background_images.h"

#include "platform/ui/lite_style.h"

#include <QPainter>
#include <QWidget>

namespace PyraLiteUi::KDrawHelper {
namespace {

enum class Placement { Once, TileRow, TileColumn, TileBoth, Cover, Stretch, Contain, MainWindow };

enum PositionBit { Left = 1, HCenter = 2, Right = 4, Top = 8, VCenter = 16, Bottom = 32 };

constexpr int lastLayer = 9;

QPoint imagePosition(int bits, const QSize& size, const QRect& rect)
{
    QPoint position;
    if (bits & Left)
        position.setX(rect.left());
    else if (bits & HCenter)
        position.setX(rect.center().x() - size.width() / 2);
    else if (bits & Right)
        position.setX(rect.right() + 1 - size.width());

    if (bits & Top)
        position.setY(rect.top());
    else if (bits & VCenter)
        position.setY(rect.center().y() - size.height() / 2);
    else if (bits & Bottom)
        position.setY(rect.bottom() + 1 - size.height());
    return position;
}

/// How much larger the main window is than the one that the class's image was made for.
double mainWindowScale(const QString& className, const QRect& window)
{
    const QSize designed =
        px(getHintFromTheme(className, "mainWindowImgWidth"), getHintFromTheme(className, "mainWindowImgHeight"));
    if (window.isEmpty() || designed.isEmpty())
        return 1;
    return std::max(double(window.width()) / designed.width(), double(window.height()) / designed.height());
}

void drawOverMainWindow(QPainter* painter, const QString& className, const QString& property,
                        const KDrawBackGroundExArgs& args)
{
    if (!args.widget)
        return;
    const double scale = mainWindowScale(className, args.windowRect);
    const QSize natural = getImageFromTheme(className, property).size();
    const QSize size(int(natural.width() * scale), int(natural.height() * scale));
    const QPoint inWindow = args.widget->mapToGlobal({0, 0}) - args.windowRect.topLeft();
    painter->drawImage(int(px(getHintFromTheme(className, "imgClipOffsetX")) / scale - inWindow.x()),
                       int(px(getHintFromTheme(className, "imgClipOffsetY")) / scale - inWindow.y()),
                       getScaledImageFromTheme(className, property, size, Qt::IgnoreAspectRatio));
}

void tile(QPainter* painter, const QRect& area, const QImage& image, const QPoint& origin)
{
    const QPoint formerOrigin = painter->brushOrigin();
    painter->setBrushOrigin(origin);
    painter->fillRect(area, image);
    painter->setBrushOrigin(formerOrigin);
}

QImage placedImage(const QString& className, const QString& property, Placement placement, const QSize& area)
{
    switch (placement) {
    case Placement::Cover:
        return getScaledImageFromTheme(className, property, area, Qt::KeepAspectRatioByExpanding);
    case Placement::Stretch:
        return getScaledImageFromTheme(className, property, area, Qt::IgnoreAspectRatio);
    case Placement::Contain:
        return getScaledImageFromTheme(className, property, area, Qt::KeepAspectRatio);
    default:
        return getImageFromTheme(className, property);
    }
}

/// False when the layer has no image.
bool drawThemeImage(QPainter* painter, const QRect& rect, const QString& className, const QString& layer,
                    const QStyleOption& option, const KDrawBackGroundExArgs& args)
{
    const auto placement = static_cast<Placement>(getHintFromTheme(className, "img_repeatmode_" + layer));
    if (placement < Placement::Once || placement > Placement::MainWindow)
        return false;
    const QString stateName = statePropertyName(layer, option);
    const QString property = getImageFromTheme(className, stateName).isNull() ? layer : stateName;
    const QImage image = placedImage(className, property, placement, rect.size());
    if (image.isNull())
        return false;

    const QPoint position =
        imagePosition(getHintFromTheme(className, "img_position_" + layer, Left | Top), image.size(), rect);
    switch (placement) {
    case Placement::Once:
    case Placement::Cover:
    case Placement::Contain:
        painter->drawImage(position, image);
        break;
    case Placement::Stretch:
        painter->drawImage(rect.topLeft(), image);
        break;
    case Placement::TileRow:
        tile(painter, {rect.left(), position.y(), rect.width(), image.height()}, image, position);
        break;
    case Placement::TileColumn:
        tile(painter, {position.x(), rect.top(), image.width(), rect.height()}, image, position);
        break;
    case Placement::TileBoth:
        tile(painter, rect, image, position);
        break;
    case Placement::MainWindow:
        drawOverMainWindow(painter, className, property, args);
        break;
    }
    return true;
}

} // namespace

void drawBgImages(QPainter* painter, const QRect& rect, const QString& className, const QStyleOption& option,
                  const KDrawBackGroundExArgs& args)
{
    const QString base = QStringLiteral("bgImage");
    if (!drawThemeImage(painter, rect, className, base, option, args))
        return;
    for (int layer = 1; layer <= lastLayer; ++layer)
        drawThemeImage(painter, rect, className, base + '_' + QString::number(layer), option, args);
}

} // namespace PyraLiteUi::KDrawHelper
