#include "core/helpers/radar_folders.h"

#include "core/helpers/preferences.h"
#include "core/helpers/switches.h"
#include "core/settings/radar.h"
#include "platform/os/known_folders.h"
#include "platform/os/user.h"

#include <QSysInfo>

#include <optional>

namespace narvbox::NarvBoxHelper {
namespace {

struct RadarSource
{
    QString typeName;
    QString sourceName;
    QString backupSettingName;
    QString backupFolder;
};

RadarSource radarSource(int type)
{
    switch (type) {
    case TencentRadar:
        return {"tencentRadar", "qqtim", "tencentRadarBackup", "QQ接收"};
    case WechatRadar:
        return {"wechatRadar", "wechat", "wechatRadarBackup", "微信接收"};
    case WebDownloadRadar:
        return {"webdownloadRadar", "webdownload", "webdownloadRadarBackup", "我的下载"};
    case DesktopRadar:
        return {"desktopRadar", "desktop", "desktopRadarBackup", "我的桌面"};
    default:
        return {};
    }
}

std::optional<Setting<bool>> backupSwitch(int type)
{
    const QString name = radarBackupSettingName(type);
    if (name.isEmpty() || signedInUserId().isEmpty())
        return {};
    return settings::radarBackup[name];
}

} // namespace

QString radarTypeName(int type)
{
    return radarSource(type).typeName;
}

QString radarSourceName(int type)
{
    return radarSource(type).sourceName;
}

QString radarBackupSettingName(int type)
{
    return radarSource(type).backupSettingName;
}

bool isRadarBackupEnabled(int type)
{
    const auto setting = backupSwitch(type);
    return setting && setting->value();
}

bool hasRadarBackupSetting(int type)
{
    const auto setting = backupSwitch(type);
    return setting && setting->isSet();
}

QString deviceFolderName()
{
    return os::userName() + '-' + QSysInfo::machineHostName();
}

QString radarBackupFolderName()
{
    return QStringLiteral("应用\\雷达备份");
}

QString radarBackupUserDir()
{
    static const QString folder = radarBackupFolderName() + '\\' + deviceFolderName().toLower() + '\\';
    return folder;
}

QString radarBackupPath(int type)
{
    const QString folder = radarSource(type).backupFolder;
    return folder.isEmpty() ? QString() : radarBackupUserDir() + folder;
}

QString tencentFilesFolder()
{
    return os::documentsFolder() + "/Tencent Files";
}

QStringList findWechatFileDirs()
{
    const QString documents = os::documentsFolder();
    const QString applicationData = os::applicationDataFolder();
    return {documents + "/xwechat_files", applicationData + "/Tencent/xwechat/xwechat_files",
            documents + "/WeChat Files", applicationData + "/Tencent/WeChat/WeChat Files"};
}

QStringList wechatFileDirs()
{
    static const QStringList folders = findWechatFileDirs();
    return folders;
}

QStringList wechatRadarFolders()
{
    const QString chosen = wechatRadarMonitorPath();
    return chosen.isEmpty() ? wechatFileDirs() : QStringList{chosen};
}

QStringList buildWechatFileSubpaths()
{
    static const bool hasAttachmentFolder = isSupportWechat37();
    QStringList subpaths = {"msg/file", "Files", "FileStorage/File"};
    if (hasAttachmentFolder)
        subpaths.insert(1, "FileStorage/MsgAttach");
    return subpaths;
}

QStringList wechatFileSubpathsCached()
{
    static const QStringList subpaths = buildWechatFileSubpaths();
    return subpaths;
}

} // namespace narvbox::NarvBoxHelper
