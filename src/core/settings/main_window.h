// The main window's own settings: where its next showing comes from, its title, and its exit.
#pragma once

#include "core/settings/setting.h"

namespace narvbox::settings {

/// Where the next showing of the main window comes from. The window reads and clears it.
inline const Setting<QString> showSrc(Store::Addon, "showSrc");
/// The main window's title, for the suite's programs that look for it.
inline const Setting<QString> mainWindowName(Store::Addon, "wndName");
/// How long the main window's pages stay after the window was hidden, in seconds. They load again as it shows.
inline const Setting<int> pagesKeptHiddenSeconds(Store::Addon, "pagesKeptHiddenSeconds", 30);
/// Whether the tray's Exit asks first.
inline const Setting<bool> showExitDialog(Store::Cloud, "usercenter/tray/ShowNarvboxExitDlg", true);
/// "1" once an exit has recommended the desktop shortcut to the person. A text, as the suite's other programs
/// compare its exact words.
inline const Setting<QString> exitShortcutRecommended(Store::Cloud, "usercenter/%1/narvbox/exitLnkRecmDlg", "0");

} // namespace narvbox::settings
