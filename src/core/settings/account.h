// The signed-in person's account as the cloud service records it: who they are, their membership and their space.
#pragma once

#include "core/settings/setting.h"

namespace narvbox::settings {

/// The id of the person whom the cloud service signed in last.
inline const Setting<QString> storedUserId(Store::Cloud, "userinfo/userid");
/// The account's type code, and its further codes separated by ",".
inline const Setting<QString> userType(Store::Cloud, "usertype");
inline const Setting<QString> multiUserType(Store::Cloud, "multi_usertype");
/// Whether the person has the plus membership.
inline const Setting<bool> isPlus(Store::Cloud, "usercenter/%1/isPlus", true);
/// The cloud space used and offered, in bytes, as the service last reported them.
inline const Setting<quint64> usedSize(Store::Cloud, "usercenter/%1/usedsize", 0);
inline const Setting<quint64> totalSize(Store::Cloud, "usercenter/%1/totalsize", 0);
/// Whether the membership's expiry is asked for and reminded of.
inline const Setting<bool> cdnSettingSupport(Store::Cloud, "CdnSettingSupport", true);

} // namespace narvbox::settings
