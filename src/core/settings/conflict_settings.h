#pragma once

#include "core/settings/setting.h"

namespace narvbox::settings {

/// The second way of settling version conflicts, which the cloud options may turn off with the text "false".
inline const Setting<QString> versionConflict2020(Store::Cloud, "usercenter/versionConflict2020", "true");

} // namespace narvbox::settings
