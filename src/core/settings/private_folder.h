// The person's private folder: whether the cloud service offers it, and the launcher's link to it.
#pragma once

#include "core/settings/setting.h"

namespace narvbox::settings {

/// Whether the cloud service offers the private folder, which it calls the secret folder.
inline const Setting<bool> secretFolderSupported(Store::Cloud, "usercenter/secretFolder/supportSecretFolderFunc", true);
/// What the launcher expects of a link to the private folder that it is to run; the suite's installation may give
/// another.
inline const Setting<QString> privateFolderLaunchToken(Store::Addon, "privateFolderLaunchToken",
                                                       "5c1e0f7a9b3d4e2f8a6c0b1d3e5f7a9c");

} // namespace narvbox::settings
