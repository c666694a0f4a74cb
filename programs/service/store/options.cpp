/*
 * Keeps named texts and switches as rows of the properties table, each under a prefix that sets it
 * apart from the table's other properties.
 */
#include "programs/service/store/options.h"

#include "programs/service/store/database.h"

namespace service {
namespace {

QString keyOf(const QString& name)
{
    return "option/" + name;
}

} // namespace

Options::Options(Database& database)
    : m_database(database)
{
}

QString Options::text(const QString& name, const QString& fallback) const
{
    return m_database.property(keyOf(name), fallback);
}

bool Options::isOn(const QString& name, bool fallback) const
{
    // A stored text other than "true" reads as off, even with a fallback of on.
    return text(name, fallback ? kOn : kOff) == QLatin1String(kOn);
}

bool Options::setText(const QString& name, const QString& value)
{
    const QString key = keyOf(name);
    // Asks for the row itself, since the fallback of text() would hide whether there is one.
    const QVariant stored = m_database.value("SELECT value FROM properties WHERE key = ?", {key});
    if (stored.isValid() && stored.toString() == value)
        return false;
    m_database.setProperty(key, value);
    return true;
}

} // namespace service
