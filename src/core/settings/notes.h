// The notes tab of the main window.
#pragma once

#include "core/settings/setting.h"

namespace narvbox::settings {

/// 1 hides the notes tab.
inline const Setting<int> hideNoteFileTab(Store::Cloud, "HideNoteFileTab", 1);
/// The person has opened the notes tab once, which is no longer new to them.
inline const Setting<bool> noteFileHaveShowNewIcon(Store::Cloud, "usercenter/%1/NoteFileHaveShowNewIcon");

} // namespace narvbox::settings
