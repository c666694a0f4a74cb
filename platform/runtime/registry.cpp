#include "platform/runtime/registry.h"

#include "platform/runtime/detail/settings_file.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/settings.h"

#include <QStandardPaths>
#include <QUrl>

namespace qzr {
namespace {

using detail::SettingsFile;

QStringList splitPath(QString path)
{
    return path.replace('\\', '/').split('/', Qt::SkipEmptyParts);
}

/// A file name that cannot leave its folder, whatever \a name is.
QString asFileName(const QString& name)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(name.toLower(), {}, "."));
}

} // namespace

RegistryKey::RegistryKey(const QString& organization, const QString& application, const QString& group)
    : m_fileName(asFileName(organization) + '/' + asFileName(application) + ".ini")
    , m_group(splitPath(group).join('/'))
{
}

std::optional<RegistryKey> RegistryKey::fromPath(const QString& path)
{
    const QStringList parts = splitPath(path);
    if (parts.size() < 3 || parts[0].compare("Software", Qt::CaseInsensitive) != 0)
        return {};
    return RegistryKey(parts[1], parts[2], parts.mid(3).join('/'));
}

RegistryKey RegistryKey::cloud()
{
    return {organization(), "VIREDeriz"};
}

RegistryKey RegistryKey::plugins()
{
    return {organization(), productName(), productVersion() + "/plugins"};
}

RegistryKey RegistryKey::common()
{
    return {organization(), productName(), productVersion() + "/Common"};
}

RegistryKey RegistryKey::pdfCommon()
{
    return {organization(), "PDF", "Common"};
}

RegistryKey RegistryKey::child(const QString& group) const
{
    RegistryKey key = *this;
    key.m_group = fullKey(group);
    return key;
}

QVariant RegistryKey::value(const QString& path, const QVariant& defaultValue) const
{
    const QString key = fullKey(path);
    const QVariant stored = key.isEmpty() ? QVariant() : SettingsFile::named(m_fileName).value(key);
    return stored.isValid() ? stored : defaultValue;
}

bool RegistryKey::contains(const QString& path) const
{
    return value(path).isValid();
}

QVariantMap RegistryKey::values() const
{
    const RegistrySettings settings(*this);
    QVariantMap values;
    for (const QString& name : settings.childKeys())
        values.insert(name, settings.value(name));
    return values;
}

QVariant RegistryKey::machineValue(const QString& path, const QVariant& defaultValue) const
{
    // The first location is the user's own.
    for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation).mid(1)) {
        const QVariant stored = QSettings(folder + "/narvbox/" + m_fileName, QSettings::IniFormat).value(fullKey(path));
        if (stored.isValid())
            return stored;
    }
    return defaultValue;
}

void RegistryKey::setValue(const QString& path, const QVariant& value) const
{
    if (const QString key = fullKey(path); !key.isEmpty())
        SettingsFile::named(m_fileName).setValue(key, value);
}

void RegistryKey::remove(const QString& path) const
{
    if (const QString key = splitPath(path).join('/'); !key.isEmpty())
        RegistrySettings(*this).remove(key);
}

void RegistryKey::flush()
{
    SettingsFile::flushAll();
}

QString RegistryKey::syncedFile() const
{
    SettingsFile& file = SettingsFile::named(m_fileName);
    file.sync();
    return file.path();
}

QString RegistryKey::fullKey(const QString& path) const
{
    return splitPath(m_group + '/' + path).join('/');
}

} // namespace qzr
