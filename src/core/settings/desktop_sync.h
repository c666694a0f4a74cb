// Desktop sync, which keeps the person's desktop in the cloud.
#pragma once

#include "core/settings/setting.h"

namespace narvbox::settings {

/// Whether the person has turned desktop sync on.
inline const Setting<bool> desktopSyncSwitch(Store::Cloud, "usercenter/%1/desksync/switch");

} // namespace narvbox::settings
