#pragma once

/// Whether each radar watches its folders before the person has set its switch, for the add-on and the service
/// alike, so that neither reads an unset switch otherwise than the other.
namespace qzr::radar {

inline constexpr bool qqSwitchDefault = true;
inline constexpr bool wechatSwitchDefault = true;
inline constexpr bool webDownloadSwitchDefault = true;
inline constexpr bool desktopSwitchDefault = false;
/// The documents tab lists its folder from the start.
inline constexpr bool documentsSwitchDefault = true;

} // namespace qzr::radar
