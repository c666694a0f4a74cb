// Desktop sync, which keeps the person's desktop in the cloud.
#pragma once

#include "core/settings/setting.h"

namespace narvbox::settings {

/// Whether the person has turned desktop sync on.
inline const Setting<bool> desktopSyncSwitch(Store::Cloud, "usercenter/%1/desksync/switch");
/// How many days the desktop-sync window's warning of a full cloud space stays away once the person closed it.
inline const Setting<int> spaceFullTipsIntervalDays(Store::Addon,
                                                    "Application Settings/Desktop Sync/SpaceFullTipsIntervalDays", 1);
/// When the signed-in person closed that warning last, in local time as "yyyy-MM-dd hh:mm:ss".
inline const Setting<QString> spaceFullTipsLastCloseTime(
    Store::Addon, "Application Settings/Desktop Sync/%1/SpaceFullTipsLastCloseTime");

} // namespace narvbox::settings
