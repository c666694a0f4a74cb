/*
 * Holds the product configuration as one table of "group/key" entries, and answers the typed
 * questions of several namespaces from it. The table is filled at first use from the shipped file
 * and then from the user's, and a read-write lock guards it from there on. Almost every function
 * ends in configs::getValue; they differ in the group they read and in what they make of a missing
 * value.
 */
#include "platform/runtime/product.h"

#include "platform/os/paths.h"
#include "platform/runtime/logger.h"
#include "platform/runtime/registry.h"

#include <QReadWriteLock>
#include <QSettings>

namespace {

QVariantHash readConfiguration(const QString& folder)
{
    QSettings file(folder + "/defaults.ini", QSettings::IniFormat);
    file.setIniCodec("UTF-8");
    QVariantHash values;
    for (const QString& key : file.allKeys()) {
        // QSettings takes a value with a comma in it for a list.
        QString text = file.value(key).toStringList().join(',');
        // Placeholders are filled in once, at loading; values that are overridden later are stored
        // as given.
        text.replace("${frameworks}", os::paths::frameworksDir()).replace("${module}", os::paths::moduleDir());
        values.insert(key, text);
    }
    // To QSettings a missing file is no error, and it simply yields no values. From a damaged one
    // nothing is kept, not even the entries that could be read.
    if (file.status() == QSettings::NoError)
        return values;
    KxLoggerLite::writeWarning("settings", file.fileName() + " is damaged or unreadable, and is ignored");
    return {};
}

struct Configuration
{
    Configuration()
        : values(readConfiguration(os::paths::frameworksDir()))
    {
        // Inserted second, so that the user's value replaces the shipped one under the same key,
        // while other shipped keys remain.
        values.insert(readConfiguration(os::paths::configDir()));
    }

    QReadWriteLock lock;
    QVariantHash values;
};

Configuration& configuration()
{
    // Never deleted, so that code which runs while the process exits can still read the
    // configuration.
    static auto* const instance = new Configuration;
    return *instance;
}

} // namespace

namespace qzr::configs {

QVariant getValue(const QString& path)
{
    const QReadLocker lock(&configuration().lock);
    return configuration().values.value(path);
}

QStringList keysOf(const QString& group)
{
    const QReadLocker lock(&configuration().lock);
    QStringList keys;
    // The slash keeps a group "Plug" from taking in the keys of "Plugins". Deeper keys keep their
    // path: for "OnlineFiles", the entry "OnlineFiles/abc/icon" is listed as "abc/icon".
    const QString prefix = group + '/';
    for (auto entry = configuration().values.cbegin(); entry != configuration().values.cend(); ++entry) {
        // An entry that was unset by a null override is still in the table, and must not be
        // listed.
        if (entry.key().startsWith(prefix) && entry.value().isValid() && !entry.value().isNull())
            keys << entry.key().mid(prefix.size());
    }
    return keys;
}

void overrideValue(const QString& path, const QVariant& value)
{
    const QWriteLocker lock(&configuration().lock);
    // A null value stays as an entry of its own, so it hides the configured value and does not
    // bring the shipped one back.
    configuration().values.insert(path, value);
}

// The table in memory is left alone, so getValue() goes on returning the old value in this
// process.
bool writeUserValue(const QString& path, const QVariant& value)
{
    QSettings file(os::paths::configDir() + "/defaults.ini", QSettings::IniFormat);
    file.setIniCodec("UTF-8");
    file.setValue(path, value);
    // Writing has to happen before the status is asked for, or a failure to write would go
    // unnoticed.
    file.sync();
    return file.status() == QSettings::NoError;
}

} // namespace qzr::configs

namespace qzr::kcmc {

bool support(const QString& name)
{
    return boolValue("Support", name);
}

bool enable(const QString& name)
{
    return boolValue("Enable", name);
}

QString value(const QString& group, const QString& key)
{
    return configs::getValue(group + '/' + key).toString();
}

bool boolValue(const QString& group, const QString& key)
{
    // Values from the files are strings, of which the empty one, "0" and "false" read as false;
    // any other text, even "off", reads as true. A missing value is false.
    return configs::getValue(group + '/' + key).toBool();
}

} // namespace qzr::kcmc

namespace qzr::kentrycontrol {

bool isEntryNeedHide(const QString& name)
{
    // Only this exact spelling hides an entry; any other value, or none, leaves it shown.
    return kcmc::value("EntryControl", name) == QLatin1String("hidden");
}

} // namespace qzr::kentrycontrol

namespace qzr::product {

QVariant getConfigValue(const QString& key)
{
    return configs::getValue("Product/" + key);
}

bool getFuncSwitchState(const QString& name, bool defaultValue)
{
    const QVariant state = configs::getValue("FunctionSwitches/" + name);
    // The default stands in only for a switch that is not configured: one set to "false" stays off
    // even if defaultValue is true.
    return state.isValid() ? state.toBool() : defaultValue;
}

bool getFuncRegSwitchState(const QString& name, bool defaultValue, const QZRRegInfo& location)
{
    const RegistryKey key(location.company, location.product, location.subKeys.join('/'));
    // The configured state is handed over as the fallback, so the order is the user's settings,
    // then the product configuration, then defaultValue.
    return key.value(name, getFuncSwitchState(name, defaultValue)).toBool();
}

QString getNARVDriveDisplayName()
{
    return getConfigValue("DriveDisplayName").toString();
}

QString getNARVDriveShortName()
{
    return getConfigValue("DriveShortName").toString();
}

bool isWin10NarvDriveModeOn()
{
    return getConfigValue("DriveMode").toBool();
}

} // namespace qzr::product

bool qzr::i18n::internationalUi()
{
    return product::getConfigValue("InternationalUi").toBool();
}

bool zoreroz::isSupported(int feature)
{
    // Feature 12 is read from "Features/12", and a number that is not configured counts as
    // unsupported.
    return qzr::kcmc::boolValue("Features", QString::number(feature));
}

int zoreroz::getOSVersion()
{
    return 512;
}
