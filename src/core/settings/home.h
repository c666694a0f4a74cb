// The home page: its banner, its entries, and the keys of the device ids that it hands on.
#pragma once

#include "core/settings/setting.h"

namespace narvbox::settings {

/// "false", in any letter case, hides the entry of the document collection.
inline const Setting<QString> docCollectionEntry(Store::Addon, "docCollectionEntry", "true");
/// The banner's picture and link, each empty for the built-in one, and whether the page opens the link inside.
inline const Setting<QString> bannerPicUrl(Store::Addon, "bannerPicUrl");
inline const Setting<QString> bannerJumpUrl(Store::Addon, "bannerJumpUrl");
inline const Setting<bool> bannerInnerOpen(Store::Addon, "bannerInnerOpen", true);
/// The person has opened the sync folders from the home page once.
inline const Setting<bool> syncFolderAutoGuideShown(Store::Cloud, "usercenter/%1/SyncFolderAutoGuideTag");
/// The values that the receivers of the device ids unscramble them with.
inline const Setting<int> deviceGuidKey(Store::Addon, "homePage/guidKey", 0x5B);
inline const Setting<int> deviceHdidKey(Store::Addon, "homePage/hdidKey", 0x3D);

} // namespace narvbox::settings
