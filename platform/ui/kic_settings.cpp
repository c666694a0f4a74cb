/*
 * Answers whether a switch is on: a value set in this object wins over the product configuration,
 * and that over the caller's default.
 */
#include "platform/ui/kic_settings.h"

#include "platform/runtime/product.h"

#include <QCoreApplication>

namespace {

QString pathOf(const QString& key, const QString& type)
{
    return type + '/' + key;
}

} // namespace

bool KicSettings::querySwitchWithType(const QString& key, const QString& type, bool defaultValue) const
{
    const QString path = pathOf(key, type);
    if (const auto set = m_set.constFind(path); set != m_set.cend())
        return *set;
    const QVariant configured = qzr::configs::getValue(path);
    if (!configured.isValid())
        return defaultValue;
    const QString text = configured.toString().trimmed();
    // Only "false" in any case, "0" and blank text mean off; other text, even "no", means on.
    return text.compare("false", Qt::CaseInsensitive) != 0 && text != QLatin1String("0") && !text.isEmpty();
}

void KicSettings::setSwitch(const QString& key, const QString& type, bool on)
{
    // A switch that nothing has configured counts as changed by any value.
    const bool changed = querySwitchWithType(key, type, !on) != on;
    // Stored before the signal, so that a slot that queries the switch already gets the new value.
    m_set.insert(pathOf(key, type), on);
    if (changed)
        emit switchChanged(key, type, on);
}
