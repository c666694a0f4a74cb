// The transfer page and the cloud-folder selector that other programs open.
#pragma once

#include "core/settings/setting.h"

namespace narvbox::settings {

/// How often the transfer page asks for the cloud space, in milliseconds.
inline const Setting<int> storageInterval(Store::Addon, "Application Settings/getStorageInterval", 1'800'000);
/// What the cloud-folder selector offers.
inline const Setting<bool> folderSelectorCreateFolder(Store::Cloud, "NarvboxFolderSelector/enableCreateFolder", true);
inline const Setting<bool> folderSelectorRename(Store::Cloud, "NarvboxFolderSelector/enableRename", true);
inline const Setting<bool> folderSelectorSearchFile(Store::Cloud, "NarvboxFolderSelector/enableSearchFile", true);

} // namespace narvbox::settings
