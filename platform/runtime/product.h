#pragma once

#include <QStringList>
#include <QVariant>

// The product configuration: the shipped defaults.ini, overridden by a file of that name in the user's configuration
// folder. It is read once and answered from memory, on any thread.

namespace qzr::configs {

/// By "<group>/<key>"; null when it is not configured.
QVariant getValue(const QString& path);

/// The configured keys of a group, in no particular order.
QStringList keysOf(const QString& group);

/// Overrides one value for this process, as a host or a test may. A null \a value unsets it.
void overrideValue(const QString& path, const QVariant& value);
/// Writes one value into the user's defaults.ini, for the next start of every program. False when it cannot.
bool writeUserValue(const QString& path, const QVariant& value);

} // namespace qzr::configs

namespace qzr::kcmc {

/// Whether a capability of the group "Support" is on. One that is not named is off.
bool support(const QString& name);
/// Whether a service of the group "Enable" is on.
bool enable(const QString& name);

QString value(const QString& group, const QString& key);
bool boolValue(const QString& group, const QString& key);

} // namespace qzr::kcmc

namespace qzr::kentrycontrol {

/// Whether the product hides the suite's entry \a name: its value in the group "EntryControl" is "hidden".
bool isEntryNeedHide(const QString& name);

} // namespace qzr::kentrycontrol

namespace qzr::product {

/// A place in the user's settings where a function switch may be set.
struct QZRRegInfo
{
    QString company;
    QString product;
    QStringList subKeys;
};

/// A value of the group "Product"; null when it is not configured.
QVariant getConfigValue(const QString& key);

/// A switch of the group "FunctionSwitches".
bool getFuncSwitchState(const QString& name, bool defaultValue);
/// The same, unless the user's settings hold the switch at \a location.
bool getFuncRegSwitchState(const QString& name, bool defaultValue, const QZRRegInfo& location);

QString getNARVDriveDisplayName();
/// The drive's name where there is little room.
QString getNARVDriveShortName();
/// Whether the cloud drive is mounted with several roots.
bool isWin10NarvDriveModeOn();

} // namespace qzr::product

namespace qzr::i18n {

bool internationalUi();

} // namespace qzr::i18n

namespace zoreroz {

/// Whether a numbered feature of the group "Features" is on.
bool isSupported(int feature);

/// The platform's number for the system it runs on; every version of this one counts as the newest.
int getOSVersion();

} // namespace zoreroz
