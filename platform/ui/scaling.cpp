/*
 * Settles one scale factor between 1 and 4 for the process and turns design sizes into scaled
 * ones. An override from the environment comes first, then a factor of 1 where Qt scales by
 * itself, then the DPI of the primary screen. The size, point, margin, rectangle and font helpers
 * pass their numbers through px.
 */
#include "platform/ui/lite_style.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace {

constexpr double referenceDpi = 96;
constexpr double largestFactor = 4;

} // namespace

double KLiteStyle::forcedDpi()
{
    // Unset or non-numeric text converts to 0, which means no override; 0.5 becomes 1 and 9
    // becomes 4.
    const double factor = qEnvironmentVariable("NARVBOX_SCALE").toDouble();
    return factor > 0 ? std::clamp(factor, 1.0, largestFactor) : 0;
}

bool KLiteStyle::qtScales()
{
    if (forcedDpi() > 0)
        return false;
    return !qEnvironmentVariableIsEmpty("QT_SCREEN_SCALE_FACTORS") || !qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR")
           || qEnvironmentVariableIntValue("QT_AUTO_SCREEN_SCALE_FACTOR") == 1;
}

double KLiteStyle::dpi()
{
    // Layouts keep the sizes that they were built with, so the factor is settled once.
    static double factor = qtScales() ? 1 : forcedDpi();
    // Zero means not settled yet: the 1 returned without a screen is not stored, so a later call
    // can still measure.
    if (factor > 0)
        return factor;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 1;
    // Rounds to quarter steps: 120 DPI gives 5 / 4 = 1.25, while 100 DPI gives 4.17, rounded to 4,
    // so 1.
    factor = std::clamp(std::round(4 * screen->logicalDotsPerInch() / referenceDpi) / 4, 1.0, largestFactor);
    return factor;
}

QSize KLiteStyle::dpiScaledSize(int width, int height)
{
    return {px(width), px(height)};
}

QSize KLiteStyle::dpiScaledSize(const QSize& size)
{
    return dpiScaledSize(size.width(), size.height());
}

QPoint KLiteStyle::dpiScaledPoint(int x, int y)
{
    return {px(x), px(y)};
}

QMargins KLiteStyle::dpiScaledMargins(int left, int top, int right, int bottom)
{
    return {px(left), px(top), px(right), px(bottom)};
}

QRect KLiteStyle::dpiScaledRect(int x, int y, int width, int height)
{
    return {dpiScaledPoint(x, y), dpiScaledSize(width, height)};
}

QFont KLiteStyle::font(int pixelSize, QFont::Weight weight)
{
    static const QStringList families = [] {
        const QStringList ours = {"Inter", "WenQuanYi Micro Hei"};
        // The suite's own names for its interface font.
        for (const char* family : {"Microsoft YaHei", "Microsoft YaHei UI"})
            QFont::insertSubstitutions(family, ours);
        // The font below names only the first family; the second reaches it as this substitute.
        QFont::insertSubstitution(ours.first(), ours.last());
        return ours;
    }();
    QFont font(families.first());
    font.setPixelSize(px(pixelSize));
    font.setWeight(weight);
    return font;
}
