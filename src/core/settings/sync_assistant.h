// The compact sync-assistant window and the cooperation area of the cloud module.
#pragma once

#include "core/settings/setting.h"

namespace narvbox::settings {

/// The assistant's size in pixels, as text; what is no positive number counts as none.
inline const Setting<QString> assistantWidth(Store::Plugins, "narvbox/mainWinWidth");
inline const Setting<QString> assistantHeight(Store::Plugins, "narvbox/mainWinHeigth");
/// "true" once the person has used the assistant.
inline const Setting<QString> syncAssistantUsed(Store::Cloud, "syncAssistant/hasUsedSyncAssistant");
/// For how many days back the assistant lists the operations on files.
inline const Setting<int> fileOplogDays(Store::Cloud, "usercenter/syncAssistant/withinMaxDayShowFileOplog", 7);
/// How the cooperation area shows the button of a file's state; 0 shows none.
inline const Setting<int> fileStateButtonDisplayType(Store::Cloud, "usercenter/cooperatearea/fileStateBtnDisplayType",
                                                     1);

/// The title of the compact window's message window, for the suite's other parts.
inline const Setting<QString> msgWindowName(Store::Addon, "msgWndName");
/// Whether the compact window's page counts as loaded only once it says that it has drawn itself.
inline const Setting<bool> assistantUntilRender(Store::Plugins, "narvbox/untilRender", false);

/// "true" while the tray icon does not flash for new messages: the inverse of the settings page's switch.
inline const Setting<QString> trayIconFlickClosed(Store::Cloud, "usercenter/all/narvbox/CloseTrayIconFlick", "false");
/// "true" while removing files from a sync folder on this computer asks first.
inline const Setting<QString> syncFolderDeleteReminder(Store::Cloud, "usercenter/%1/localBatchDeleteSwitch", "true");

} // namespace narvbox::settings
