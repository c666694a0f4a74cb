// The history versions of files.
#pragma once

#include "core/settings/setting.h"

namespace narvbox::settings {

/// Whether the feedback page of the history versions asks for the detail of a file that was found again.
inline const Setting<bool> historyVersionFileRediscover(Store::Cloud, "usercenter/EnableHistoryVersionFileRediscover",
                                                        true);

} // namespace narvbox::settings
