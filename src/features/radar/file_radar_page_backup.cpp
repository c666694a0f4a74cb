// The radar page's backups, cloud space and membership.
#include "features/radar/file_radar_page.h"

#include "cloudclient/drel_util.h"
#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "core/helpers/radar_folders.h"
#include "core/helpers/switches.h"
#include "core/request.h"
#include "core/settings/radar.h"
#include "core/usage_event.h"

#include "routers/message_router.h"
#include "routers/radar_router.h"
#include <QJsonDocument>

using namespace narvbox::NarvBoxHelper;
using PyraLiteUi::KDrelUtil;

namespace {

constexpr qint64 kMiB = 1024 * 1024;

/// The backup name of each source that has a backup, as the service's results name them.
int sourceOfBackup(const QString& backupType)
{
    for (const int source : {TencentRadar, WechatRadar, WebDownloadRadar, DesktopRadar}) {
        if (radarTypeName(source) == backupType)
            return source;
    }
    return backupType == QLatin1String("documentsRadar") ? int(DocumentsRadar) : 0;
}

bool isCollectingInfo()
{
    static const bool collecting = narvbox::settings::receivedFilesCollectInfo.value();
    return collecting;
}

qint64 limitOf(const QMap<QString, KDrelIpcLoginCache::Privileges>& levels, const QString& level, qint64 fallback)
{
    return levels.value(level).value("filesize_limit", fallback);
}

} // namespace

void FileRadar20::onSyncDir(int dirType, bool on)
{
    NarvBoxRadarRouter::instance()->switchBackupStatus(radarTypeName(dirType), on);
    m_backupGuide.noteBackupSwitched(dirType, on);
    if (on && narvbox::isSignedIn())
        requestBackupResult(dirType);
    reportBackupSwitchEvent(dirType, on);
}

void FileRadar20::onEnableBackup(int dirType)
{
    onSyncDir(dirType, true);
    raisePageEvent("event.fileradar.popWnd");
}

void FileRadar20::onUpdateFolderInfo(int dirType)
{
    if (narvbox::isSignedIn())
        requestBackupResult(dirType);
}

void FileRadar20::requestBackupResult(int dirType) const
{
    // The cloud's relative folders separate with backslashes; the local copy of the cloud documents with "/".
    const QString folder =
        KDrelUtil::instance()->getLocalRootPath() + '/' + QString(radarBackupPath(dirType)).replace('\\', '/');
    NarvBoxRadarRouter::instance()->getBackupResult(folder, radarTypeName(dirType));
}

void FileRadar20::onBackupResultUpdated(const QString& backupType, int succeed, int failed, qint64 succeedFileSize,
                                        uint lastFailTime)
{
    // A result of a backup that the page does not show is no result of another one.
    if (const int source = sourceOfBackup(backupType))
        onBackupResultUpdated(source, succeed, failed, succeedFileSize, lastFailTime);
}

void FileRadar20::onBackupResultUpdated(int dirType, int succeed, int failed, qint64 succeedFileSize, uint lastFailTime)
{
    raisePageEvent("event.fileradar.syncFolderInfo", {{"succeedCount", succeed},
                                                      {"failedCount", failed},
                                                      {"succeedFileSize", succeedFileSize},
                                                      {"lastFailTime", qint64(lastFailTime)},
                                                      {"folderFileCount", getFolderFileCount(dirType, true)},
                                                      {"folderSize", getFolderFileSize(dirType, true)},
                                                      {"dirType", dirType}});
}

void FileRadar20::reportBackupSwitchEvent(int dirType, bool on) const
{
    if (!isSupportReceivedFiles() || !isCollectingInfo())
        return;
    const QString button = dirType == TencentRadar ? "qq" : dirType == WechatRadar ? "wechat" : QString();
    if (button.isEmpty())
        return;
    narvbox::postUsageEvent("cloud_clientfunctions_homepage_receive_backup",
                            {{"position", "radar_backup"},
                             {"result", on ? "backup_open" : "backup_close"},
                             {"source", "narvbox"},
                             {"button", button}});
}

void FileRadar20::onUpdateCloudSpaceSize()
{
    NarvBoxMessageRouter::instance()->requestStorageInfo();
}

void FileRadar20::onCloudStorageUpdate(quint64 used, quint64 total)
{
    raisePageEvent("event.fileradar.cloudnotify", {{"totleSize", qint64(total)}, {"useSize", qint64(used)}});
}

void FileRadar20::onUpdateOverSize()
{
    if (!narvbox::cloudSvr())
        return;
    genericRequest("getUserPrivilegeData", {{"userId", narvbox::signedInUserId()}})
        .send(this,
              [this](bool ok, const QString&, const DrelIpcResult& result) { onGetUserPrivilegeData(ok, result); });
}

void FileRadar20::onGetUserPrivilegeData(bool ok, const DrelIpcResult& result)
{
    if (!succeeded(ok, result))
        return;
    const quint64 ownLimit = replyEntry(result, "filesize_limit").toULongLong();
    QJsonObject sizes;
    if (const NarvBoxCloudSvr* service = narvbox::cloudSvr()) {
        const auto levels = service->getPrivilegeInfoMap();
        sizes = {{"normal", limitOf(levels, "10", 10)},
                 {"vip", limitOf(levels, "20", 200)},
                 {"svip", limitOf(levels, "40", 1024)},
                 {"userMaxFileSize", qint64(ownLimit / kMiB)}};
    }
    raisePageEvent("event.fileradar.oversize", sizes);
}

void FileRadar20::onUserVipInfoChanged(const QMap<QString, QString>& info)
{
    const QString oldType = info.value("oldUserType");
    const QJsonObject vipInfo = QJsonDocument::fromJson(info.value("vipInfo").toUtf8()).object();
    const QJsonObject vip = vipInfo.value("vip").toObject();
    const QString newType = vip.isEmpty() ? QString() : QString::number(vip.value("memberid").toInt());
    const NarvBoxCloudSvr* service = narvbox::cloudSvr();
    if (oldType.isEmpty() || oldType == newType || !service)
        return;
    raisePageEvent("event.fileradar.vipInfoChanged", {{"vipInfo", service->vipFlags()}});
}

void FileRadar20::onUpgradeVip(const QString& csource, const QString& payconfig, const QString& position,
                               const QString& component)
{
    NarvBoxCloudSvr* service = narvbox::cloudSvr();
    if (!service)
        return;
    const QString text =
        component.isEmpty()
            ? QStringLiteral("%1&payconfig=%2&position=%3&appname=daziva_vevereze").arg(csource, payconfig, position)
            : QStringLiteral("%1&payconfig=%2&position=%3&component=%4").arg(csource, payconfig, position, component);
    service->requestUpgradeVip(text, {});
}

void FileRadar20::onOpenCloudDisk(int dirType)
{
    QString folder;
    if (dirType == TencentRadar || dirType == WechatRadar || dirType == WebDownloadRadar)
        folder = radarBackupPath(dirType);
    else if (dirType == 10)
        folder = radarBackupUserDir();
    KDrelUtil::instance()->openVirtualCloudDisk({}, QStringLiteral("我的云文档/") + folder);
}

void FileRadar20::openVirtualCloudDisk()
{
    KDrelUtil::instance()->openCloudLocation("fileRadar", "0@virutal_item", QStringLiteral("我的云文档"));
}
