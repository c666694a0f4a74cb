// The shared windows that several processes show through one server.
#pragma once

#include "core/settings/setting.h"

namespace narvbox::settings {

/// The serial in the server's name, which the processes agree on.
inline const Setting<int> sharedWindowsServerKeySerial(Store::Cloud,
                                                       "SharedWindowsManager/SharedWindowsServerKeySerialNum");
/// How often in a row connecting may fail before the next serial is tried. A number below 1 counts as none.
inline const Setting<int> sharedWindowsMaxConnectTimes(Store::Cloud, "SharedWindowsManager/maxConnectTimes", 10);
/// How long a client waits for an answer, in milliseconds. A number below 1 counts as none.
inline const Setting<int> sharedWindowsTaskTimeout(Store::Cloud, "KSharedWindowsTaskTimeout", 5000);

} // namespace narvbox::settings
