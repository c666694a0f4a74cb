#include "platform/ui/palette.h"

#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>

QColor zoreroz::paletteColor(const QString& role)
{
    static const auto colors = [] {
        QFile file(":/zoreroz/palette.json");
        file.open(QIODevice::ReadOnly);
        const QJsonObject roles = QJsonDocument::fromJson(file.readAll()).object();
        QHash<QString, QColor> result;
        for (auto it = roles.begin(); it != roles.end(); ++it)
            result.insert(it.key(), QColor(it->toString()));
        return result;
    }();
    Q_ASSERT_X(colors.contains(role), "paletteColor", qPrintable(role));
    return colors.value(role);
}

QColor KMorphHelpFunc::interpolate(const QColor& from, const QColor& to, double progress)
{
    const auto mix = [t = std::clamp(progress, 0.0, 1.0)](double a, double b) { return qRound(std::lerp(a, b, t)); };
    return {mix(from.red(), to.red()), mix(from.green(), to.green()), mix(from.blue(), to.blue()),
            mix(from.alpha(), to.alpha())};
}
