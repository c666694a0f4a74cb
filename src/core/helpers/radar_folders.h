#pragma once

#include <QStringList>

/// The sources of the file radar: their names, where they leave received files, and where those are backed up.
/// Any thread may ask.
namespace narvbox::NarvBoxHelper {

/// Pages send these as plain numbers. DocumentsRadar, like any other number, has empty names and no backup folder.
enum RadarType { TencentRadar = 1, WechatRadar = 2, WebDownloadRadar = 3, DesktopRadar = 4, DocumentsRadar = 6 };

QString radarTypeName(int type);
QString radarSourceName(int type);
QString radarBackupSettingName(int type);

// The signed-in user's backup switch of a source; false while nobody is signed in. GUI thread only.
bool isRadarBackupEnabled(int type);
/// Whether the user has made a choice at all.
bool hasRadarBackupSetting(int type);

/// "<user>-<computer>"
QString deviceFolderName();

// Relative folders in the cloud space, which separates with backslashes.
QString radarBackupFolderName();
/// This device's folder of backups, with a closing separator.
QString radarBackupUserDir();
QString radarBackupPath(int type);
inline QString qqReceiveBackupRelPath()
{
    return radarBackupPath(TencentRadar);
}
inline QString wechatReceiveBackupRelPath()
{
    return radarBackupPath(WechatRadar);
}
inline QString downloadBackupRelPath()
{
    return radarBackupPath(WebDownloadRadar);
}
inline QString desktopRadarBackupPath()
{
    return radarBackupPath(DesktopRadar);
}

// Local folders. These are candidates, which need not exist.
QString tencentFilesFolder();
QStringList findWechatFileDirs();
QStringList wechatFileDirs();
/// The folder that the person chose, or else the default ones.
QStringList wechatRadarFolders();
/// Where received files lie inside an account's folder.
QStringList buildWechatFileSubpaths();
QStringList wechatFileSubpathsCached();

} // namespace narvbox::NarvBoxHelper
