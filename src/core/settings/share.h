// Sharing files: by dragging them, and from the menus of file lists.
#pragma once

#include "core/settings/setting.h"

namespace narvbox::settings {

/// "true" turns sharing by dragging on, and shows its option. Texts, as the suite's other programs compare their
/// exact words.
inline const Setting<QString> dragShareEngine(Store::Cloud, "usercenter/dragShareEngine21", "false");
inline const Setting<QString> dragShareSettingShown(Store::Cloud, "usercenter/dragShareSettingShowSwitch21", "false");
/// "link" or "local": whether a dragged file is shared as a link or handed on as it is.
inline const Setting<QString> dragShareSwitch(Store::Cloud, "usercenter/dragShareSwitch21");
/// Whether file lists offer to share a file.
inline const Setting<bool> fileShareSupported(Store::Cloud, "SFSupport", true);
/// The file types whose share records list who opened them, as the share page reads them.
inline const Setting<QString> supportAccessRecordExtList(Store::Cloud, "supportAccessRecordExtList");
/// Whether the share page offers a company's members the upgrade of their membership.
inline const Setting<bool> enableCorpVipUpgrade(Store::Cloud, "usercenter/EnableCorpVipUpgrade", false);
/// After how long the shared-folder page lists the groups again by itself; the page knows the unit.
inline const Setting<uint> shareFolderAutoUpdateGroupListTime(Store::Cloud,
                                                              "usercenter/narvbox/shareFolderAutoUpdateGroupListTime",
                                                              180);

} // namespace narvbox::settings
