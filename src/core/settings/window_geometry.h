// Where windows stood, in the group "Application Settings": "%2" names a window's own group, empty for the main window.
#pragma once

#include "core/settings/setting.h"

namespace narvbox::settings {

/// The normal geometry, also of a maximised window.
inline const SettingFamily<int> windowPosX(Store::Addon, "Application Settings/%2/WindowPosX");
inline const SettingFamily<int> windowPosY(Store::Addon, "Application Settings/%2/WindowPosY");
inline const SettingFamily<int> windowWidth(Store::Addon, "Application Settings/%2/WindowWidth");
inline const SettingFamily<int> windowHeight(Store::Addon, "Application Settings/%2/WindowHeight");
inline const SettingFamily<bool> windowIsMaximized(Store::Addon, "Application Settings/%2/WindowIsMaximized", false);

} // namespace narvbox::settings
