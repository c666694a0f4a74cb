#pragma once

namespace narvbox {

/// The caller id under which the add-on itself takes part in the shared windows.
inline constexpr int kAddonCallFrom = 0;

/// Joins this process to the shared windows as the add-on, once: from then on it shows the add-on's shared dialogs
/// for every module that asks, and may hold the server. Every process that shows them must join; the core does at
/// its start. The types it shows are those that KSharedWindowsHandler::provide() was given, which the features' dialogs
/// are, at the library's load (exports.cpp).
void joinSharedWindows();

} // namespace narvbox
