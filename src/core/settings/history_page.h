#pragma once

#include "core/settings/setting.h"

namespace narvbox {

/// A page that replaces the history dialog's own when it is not blank, such as one under development.
inline const Setting<QString> historyDlgUrl(Store::Addon, "Application Settings/historyDlgUrl");

} // namespace narvbox
