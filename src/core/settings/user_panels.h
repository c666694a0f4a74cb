// The user menus and panels of the header and the sync assistant.
#pragma once

#include "core/settings/setting.h"

namespace narvbox::settings {

/// What the host shell expects of a link that opens the user centre from a membership badge; the suite's
/// installation may give another.
inline const Setting<QString> memberCenterLaunchToken(Store::Addon, "memberCenterLaunchToken",
                                                      "b7d2a9f3e5c1d8a6b4f2e9c7a3d5b1f0");
/// How long a picture of remote panel material may take to arrive, in milliseconds.
inline const Setting<int> panelPictureTimeout(Store::Addon, "panelPictureTimeout", 10000);
/// Whether the header's recommendation is asked for at all: the text "true" turns it on.
inline const Setting<QString> enablePreciseRecommend(Store::Cloud, "enablePreciseRecommend", "true");
/// The person's share of the company's space, used and total in bytes, as the suite last left them; -1 when it left
/// none.
inline const Setting<qint64> allocatedSpaceUsed(Store::Plugins, "usercenter/space_with_allocated/%1/space_used", -1);
inline const Setting<qint64> allocatedSpaceTotal(Store::Plugins, "usercenter/space_with_allocated/%1/space_total", -1);

} // namespace narvbox::settings
