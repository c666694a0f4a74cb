#pragma once

#include "core/settings/setting.h"

namespace narvbox::settings {

/// Pages that replace those of the web widgets when they are not blank, such as pages under development, by the key
/// that each widget names ("historyDlgUrl" for the history).
inline const SettingFamily<QString> pageUrls(Store::Addon, "Application Settings/%2");

} // namespace narvbox::settings
