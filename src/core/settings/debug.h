// Switches of extra logging, for those who look into a fault.
#pragma once

#include "core/settings/setting.h"

namespace narvbox::settings {

/// "true" sends Narvbox's debug output to the console.
inline const Setting<QString> debugViewLog(Store::Cloud, "debugviewlog/narvbox/enableLog");
/// Whether the shared windows log their debug lines.
inline const Setting<bool> sharedWindowsDebugLog(Store::Cloud, "KSharedWindowsDbgLog");
/// "true" logs the messages of dialogs modal to another process's window.
inline const Setting<QString> modalWindowLog(Store::Cloud, "modalWindowLog");

} // namespace narvbox::settings
