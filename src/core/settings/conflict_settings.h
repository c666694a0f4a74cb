#pragma once

#include "core/settings/setting.h"

namespace narvbox::settings {

/// The second way of settling version conflicts, which the cloud options may turn off with the text "false".
inline const Setting<QString> versionConflict2020(Store::Cloud, "usercenter/versionConflict2020", "true");
/// Below this much free space, in bytes, the cloud counts as short of room when sync is turned off.
inline const Setting<quint64> spaceThreshold(Store::Cloud, "usercenter/%1/threshold_a", 314572800);

} // namespace narvbox::settings
