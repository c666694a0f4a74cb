// The desktop organiser, a plug-in of the suite that the home page offers: whether its entry shows, and where it can
// be fetched from when it is not installed.
#pragma once

#include "core/settings/setting.h"

namespace narvbox::settings {

/// "false", in any letter case, hides the entry: Narvbox's own switch, and the suite's.
inline const Setting<QString> desktopPluginEntryForNarvbox(Store::Plugins, "kdesktop/narvbox_entryenable", "true");
inline const Setting<QString> desktopPluginEntry(Store::Plugins, "kdesktop/entryenable", "true");
/// The systems that the plug-in supports, as bits of the system's version value.
inline const Setting<int> desktopPluginSystems(Store::Plugins, "kdesktop/supportos", 640);
/// The suite's version that the plug-in was last loaded for; none after a failed load of one that is not there.
inline const Setting<QString> desktopPluginVersion(Store::Plugins, "kdesktop/compatible_narvversion");

/// Where the plug-in and its dependency are fetched from, and the SHA-256 of each, in hexadecimal: a fetched file is
/// installed only when it has that sum. Nothing is fetched from an address without one. None by default.
inline const Setting<QString> desktopPluginAddress(Store::Plugins, "kdesktop/downloadUrl");
inline const Setting<QString> desktopPluginChecksum(Store::Plugins, "kdesktop/sha256");
inline const Setting<QString> desktopPluginDependencyAddress(Store::Plugins, "kdesktopawssdk/downloadUrl");
inline const Setting<QString> desktopPluginDependencyChecksum(Store::Plugins, "kdesktopawssdk/sha256");

} // namespace narvbox::settings
