// The file radar: which radars watch, what they leave out, where the WeChat radar looks and what they back up.
#pragma once

#include "core/settings/setting.h"

namespace narvbox::settings {

/// Whether each radar watches its folders.
inline const Setting<bool> qqRadarSwitch(Store::Plugins, "usercenter/all/narvbox/QQRadarSwitch", true);
inline const Setting<bool> wechatRadarSwitch(Store::Plugins, "usercenter/all/narvbox/WechatRadarSwitch", true);
inline const Setting<bool> webDownloadRadarSwitch(Store::Plugins, "usercenter/all/narvbox/WebDownloadRadarSwitch",
                                                  true);
inline const Setting<bool> newDesktopRadarSwitch(Store::Plugins, "usercenter/all/narvbox/NewDesktopRadarSwitch", false);
inline const Setting<bool> documentsRadarSwitch(Store::Plugins, "usercenter/all/narvbox/DocumentsRadarSwitch");
/// "1" while the radar leaves new desktop files out.
inline const Setting<QString> ignoreNewDesktopFile(Store::Plugins,
                                                   "usercenter/all/narvbox/Radar_Ignore_New_File/desktop", "1");
/// "1" while a source's radar is left out, by the source's name: "qqtim", "wechat" or "webdownload".
inline const SettingFamily<QString> radarIgnored(Store::Plugins, "usercenter/all/narvbox/Radar_Ignore/%2");
/// Whether the person backs up what a radar finds, by the radar's backup name ("desktopRadarBackup"...).
inline const SettingFamily<bool> radarBackup(Store::Cloud, "usercenter/%1/narvbox/backup/%2", false);
/// Whether the person may choose the WeChat radar's folder, and the folder chosen.
inline const Setting<bool> wechatFolderSelectable(Store::Cloud, "usercenter/all/narvbox/WechatRadarDirModifyEnabled",
                                                  true);
inline const Setting<QString> wechatFolder(Store::Cloud, "usercenter/all/narvbox/WechatRadarMonitorPath");
/// Whether the person may choose the QQ radar's folder, and the folder chosen; without one, the default folder.
inline const Setting<bool> qqFolderSelectable(Store::Cloud, "usercenter/all/narvbox/QQRadarDirModifyEnabled", true);
inline const Setting<QString> qqFolder(Store::Cloud, "usercenter/all/narvbox/QQRadarMonitorPath");
/// How often the signed-in person has entered each source's tab of the radar, by the source's type name
/// ("tencentRadar"...), and whether its backup guide has been shown to them.
inline const SettingFamily<int> radarTabEnterTimes(Store::Cloud, "usercenter/%1/narvbox/backup/guide/%2TabEnterTimes",
                                                   0);
inline const SettingFamily<bool> radarBackupGuideShowed(Store::Cloud,
                                                        "usercenter/%1/narvbox/backup/%2BackupGuideShowed", false);
/// Whether usage events about received files are collected at all.
inline const Setting<bool> receivedFilesCollectInfo(Store::Cloud, "usercenter/receivedfiles/collectInfo/globalSwitch",
                                                    true);
/// The suffixes of files that the radar leaves out, Base64 of their UTF-8 text separated by ";". Without it, a
/// built-in list of unfinished downloads, backups and links.
inline const Setting<QString> radarExcludeSuffixList(Store::Cloud, "radarExcludeSuffixList");
/// Any of Narvbox's cloud settings that hold for every person, by name; the radar's scans read theirs so.
inline const SettingFamily<QVariant> allUserSettings(Store::Cloud, "usercenter/all/narvbox/%2");

} // namespace narvbox::settings
