// Options that the pages of the cloud settings show: the confirmation of deletes and the auto-save guide.
#pragma once

#include "core/settings/setting.h"

namespace narvbox::settings {

/// "true" while deleting a file asks first. A text, as the suite's other programs compare its exact words.
inline const Setting<QString> showDeleteConfirmDialog(Store::Cloud, "usercenter/%1/showDeleteConfirmDialog", "true");
/// Whether the auto-save guide is offered, and whether it reminds the person.
inline const Setting<bool> autoSaveGuideEnabled(Store::Plugins, "zirizovodar/autosaveguide/autoSaveGuideEnable", false);
inline const Setting<bool> autoSaveGuideRemind(Store::Plugins, "zirizovodar/autosaveguide/remindSwitch", true);

} // namespace narvbox::settings
