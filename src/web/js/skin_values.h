#pragma once

#include <QJsonObject>

// The skin's values as the pages read them.
namespace narvbox::web {

/// The value of one property of a theme class, of a kind that getCurSkin names; {} where the skin has none.
QJsonObject skinValue(const QString& kind, const QString& className, const QString& property);

/// "rgba(r,g,b,a)", the alpha as a fraction.
QString cssColor(const QColor& color);

} // namespace narvbox::web
