#pragma once

#include <QString>

namespace qzr {

/// Names the product. A process that does not call it is "Corvell", "Zedaze", "6.0" under its program's name.
bool init(const QString& organization, const QString& product, const QString& version, const QString& application);
/// Writes all buffered settings, log lines and usage events. Needed before a process ends without exit handlers.
void clear();

QString organization();
QString productName();
QString productVersion();
QString applicationName();

/// "lib<baseName>.so"
QString getLibFileName(const QString& baseName);

} // namespace qzr

/// The suite's folders and programs: absolute, without a closing slash.
namespace qzr::dirs {

/// The folder of the programs.
QString app();
/// The folder of the platform libraries, or \a name inside it.
QString frameworks(const QString& name = {});
QString resources(const QString& name = {});
QString officeInstallRoot();

/// The user's data folder, and the product's own inside it.
QString localCorvellHome();
QString officeHome();

// One program serves as both launchers; "Programs/Launcher" in the product configuration can name another.
QString launchExePath();
QString compactLaunchExePath();
/// The launchers' folder.
QString launchPath();

} // namespace qzr::dirs
