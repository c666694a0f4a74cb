#include "web/js/skin_values.h"

#include "uikit/draw/draw_helper.h"
#include "web/schemes/image_schemes.h"

#include <QJsonArray>
#include <QMetaEnum>

namespace narvbox::web {
namespace {

namespace Draw = PyraLiteUi::KDrawHelper;

constexpr int kNoHint = -999;
constexpr int kSignificantDigits = 6;

QString general(double value)
{
    return QString::number(value, 'g', kSignificantDigits);
}

QString flag(bool value)
{
    return value ? "1" : "0";
}

QJsonObject point(const QPointF& point)
{
    return {{"x", point.x()}, {"y", point.y()}};
}

template <typename Enum>
QString enumKey(Enum value)
{
    return QMetaEnum::fromType<Enum>().valueToKey(value);
}

QJsonObject colorValue(const QString& className, const QString& property)
{
    const QColor color = Draw::getColorFromTheme(className, property);
    return color.isValid() ? QJsonObject{{"value", cssColor(color)}} : QJsonObject();
}

/// Only what the skin's font sets.
QJsonObject fontValue(const QString& className, const QString& property)
{
    const QFont font = Draw::getFontFromTheme(className, property);
    const uint set = font.resolve();
    QJsonObject value;
    if (set & QFont::FamilyResolved)
        value.insert("family", font.family());
    if (set & QFont::StyleHintResolved)
        value.insert("styleHint", QString::number(font.styleHint()));
    if (set & QFont::WeightResolved)
        value.insert("weight", QString::number(font.weight()));
    if (set & QFont::StyleResolved)
        value.insert("style", QString::number(font.style()));
    if (set & QFont::UnderlineResolved)
        value.insert("underline", flag(font.underline()));
    if (set & QFont::StrikeOutResolved)
        value.insert("strikeOut", flag(font.strikeOut()));
    if (set & QFont::FixedPitchResolved)
        value.insert("fixedPitch", flag(font.fixedPitch()));
    if (set & QFont::SizeResolved) {
        value.insert("pointSizeF", general(font.pointSizeF()));
        value.insert("pixelSize", QString::number(font.pixelSize()));
    }
    return value;
}

QJsonObject gradientValue(const QString& kind, const QString& className, const QString& property)
{
    const QGradient gradient = Draw::getGradientFromTheme(className, property);
    // A property without a gradient has no value, whatever kind was asked for.
    if (gradient.type() == QGradient::NoGradient)
        return {};
    QJsonArray stops;
    for (const QGradientStop& stop : gradient.stops()) {
        QJsonObject entry{{"position", general(stop.first)}};
        if (stop.second.isValid())
            entry.insert("color", cssColor(stop.second));
        stops.append(entry);
    }
    QJsonObject value{{"type", enumKey(gradient.type())},
                      {"spread", enumKey(gradient.spread())},
                      {"coordinateMode", enumKey(gradient.coordinateMode())},
                      {"stops", stops}};
    // The points are read as the kind asked for; a gradient of another type gives its zeros.
    if (kind == "linearGradient") {
        const auto& linear = static_cast<const QLinearGradient&>(gradient);
        value.insert("start", point(gradient.type() == QGradient::LinearGradient ? linear.start() : QPointF()));
        value.insert("finalStop", point(gradient.type() == QGradient::LinearGradient ? linear.finalStop() : QPointF()));
    } else if (kind == "radialGradient") {
        const bool radialType = gradient.type() == QGradient::RadialGradient;
        const auto& radial = static_cast<const QRadialGradient&>(gradient);
        value.insert("center", point(radialType ? radial.center() : QPointF()));
        value.insert("focalPoint", point(radialType ? radial.focalPoint() : QPointF()));
        value.insert("radius", radialType ? radial.radius() : 0.0);
    } else {
        const bool conicalType = gradient.type() == QGradient::ConicalGradient;
        const auto& conical = static_cast<const QConicalGradient&>(gradient);
        value.insert("center", point(conicalType ? conical.center() : QPointF()));
        value.insert("angle", conicalType ? conical.angle() : 0.0);
    }
    return value;
}

QJsonObject imageValue(const QString& className, const QString& property)
{
    if (Draw::getImageFromTheme(className, property).isNull())
        return {};
    return {{"path", KSkinImageSchemeHandler::address(NarvBoxWebViewImageSchemeHandler::schemeName,
                                                      {"prop", className, property})}};
}

QJsonObject hintValue(const QString& className, const QString& property)
{
    const int hint = Draw::getHintFromTheme(className, property, kNoHint);
    return hint == kNoHint ? QJsonObject() : QJsonObject{{"value", QString::number(hint)}};
}

} // namespace

QString cssColor(const QColor& color)
{
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(QString::number(color.alphaF(), 'g', QLocale::FloatingPointShortest));
}

QJsonObject skinValue(const QString& kind, const QString& className, const QString& property)
{
    if (kind == "color")
        return colorValue(className, property);
    if (kind == "font")
        return fontValue(className, property);
    if (kind == "linearGradient" || kind == "radialGradient" || kind == "conicalGradient")
        return gradientValue(kind, className, property);
    if (kind == "image")
        return imageValue(className, property);
    if (kind == "hint")
        return hintValue(className, property);
    return {};
}

} // namespace narvbox::web
