// The recent-files list, and the roaming of the person's documents between their devices.
#pragma once

#include "core/settings/setting.h"

namespace narvbox::settings {

/// The bits of every record type that the recent-files list knows.
inline constexpr int kRecentRecordTypes = 0xEA;
/// The bits of the record types that the list asks for; others are left out.
inline const Setting<int> recentRecordType(Store::Addon, "RecentRecordType", kRecentRecordTypes);
/// Anything but "false" turns the second form of roaming on.
inline const Setting<QString> roamingMode20(Store::Cloud, "usercenter/roamingMode20", "true");
/// "auto" while the person's documents roam of their own accord.
inline const Setting<QString> roamingMode(Store::Cloud, "usercenter/%1/roamingmode", "unknown");
/// The roaming folder's name, Base64 of its UTF-8 text; without it, the name that the product's strategy gives.
inline const Setting<QString> roamingFolderName(Store::Cloud, "DrelRoamingName");

} // namespace narvbox::settings
