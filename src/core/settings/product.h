// The product's own settings, and the suite's stores read by a path that only the caller knows.
#pragma once

#include "core/settings/setting.h"

namespace narvbox::settings {

/// The folder that the suite is installed in.
inline const Setting<QString> installRoot(Store::Common, "InstallRoot");
/// Any value of the product's settings, or of the cloud options, by its path: for the readers that take a path.
inline const SettingFamily<QString> commonSettings(Store::Common, "%2");
inline const SettingFamily<QString> cloudSettings(Store::Cloud, "%2");

} // namespace narvbox::settings
