#include "core/helpers/radar_folders.h"

#include "core/helpers/preferences.h"
#include "core/helpers/switches.h"
#include "core/settings/radar.h"
#include "platform/os/known_folders.h"
#include "platform/runtime/radar_files.h"

#include <optional>

namespace narvbox::NarvBoxHelper {
namespace {

struct RadarSource
{
    QString typeName;
    QString sourceName;
    QString backupSettingName;
};

RadarSource radarSource(int type)
{
    switch (type) {
    case TencentRadar:
        return {"tencentRadar", "qqtim", "tencentRadarBackup"};
    case WechatRadar:
        return {"wechatRadar", "wechat", "wechatRadarBackup"};
    case WebDownloadRadar:
        return {"webdownloadRadar", "webdownload", "webdownloadRadarBackup"};
    case DesktopRadar:
        return {"desktopRadar", "desktop", "desktopRadarBackup"};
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
    return qzr::radar::deviceName();
}

// The service makes and finds the same folders by the same names.
QString radarBackupFolderName()
{
    return qzr::radar::backupRoot().mid(0, 2).join('\\');
}

QString radarBackupUserDir()
{
    static const QString folder = qzr::radar::backupRoot().join('\\') + '\\';
    return folder;
}

QString radarBackupPath(int type)
{
    const QString folder = qzr::radar::backupFolderName(type);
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
