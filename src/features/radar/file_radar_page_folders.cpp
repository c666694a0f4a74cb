// The radar page's folders: which ones it shows, where its folder dialog starts, and moving a source's folder.
#include "features/radar/file_radar_page.h"

#include "core/core_base.h"
#include "core/helpers/radar_folders.h"
#include "core/request.h"
#include "core/settings/radar.h"
#include "features/radar/radar_sources.h"
#include "platform/os/known_folders.h"
#include "web/calls/page_call.h"

#include <QFileDialog>

using namespace narvbox::NarvBoxHelper;

namespace {

/// The folder to be watched does not exist.
const QString kMissingFolder = QStringLiteral("005");
/// The service did not take the change.
const QString kChangeRefused = QStringLiteral("007");

QString firstExistingFolder(const QStringList& folders)
{
    const auto found = std::ranges::find_if(folders, [](const QString& path) { return QFileInfo(path).isDir(); });
    return found == folders.end() ? QString() : *found;
}

QString asRoot(const QString& folder)
{
    return folder.isEmpty() || folder.endsWith('/') ? folder : folder + '/';
}

/// The folder above WeChat's own, which the person recognises.
QString wechatParentFolder(const QString& folder)
{
    for (const QString& own : {QStringLiteral("xwechat_files"), QStringLiteral("WeChat Files")}) {
        if (const int at = folder.indexOf(own); at >= 0)
            return folder.left(at);
    }
    return folder;
}

/// The folder that WeChat keeps below the one that the person picked.
QString wechatStore(const QString& picked)
{
    const QString current = picked + "/xwechat_files";
    return QFileInfo(current).isDir() ? current : picked + "/WeChat Files";
}

} // namespace

QString FileRadar20::getDirRoot(int dirType) const
{
    switch (dirType) {
    // A messenger that keeps no folder on this computer has none to show: the page says so, rather than name a
    // folder that the radar does not list.
    case TencentRadar:
        return asRoot(firstExistingFolder({radar::qqRoot()}));
    case WechatRadar:
        return asRoot(wechatParentFolder(firstExistingFolder(wechatRadarFolders())));
    case WebDownloadRadar:
        return QDir(radar::downloadFolder()).path() + '/';
    case DocumentsRadar:
        return os::documentsFolder() + '/';
    default:
        return {};
    }
}

QString FileRadar20::getDefaultDir(int dirType) const
{
    switch (dirType) {
    case TencentRadar:
        return tencentFilesFolder();
    case WechatRadar: {
        const QString found = firstExistingFolder(wechatFileDirs());
        return radar::isWechatFolderSelectable() || found.isEmpty() ? os::documentsFolder() : found;
    }
    case WebDownloadRadar:
        return QDir(radar::downloadFolder()).path();
    case DocumentsRadar:
        return os::documentsFolder();
    default:
        return {};
    }
}

bool FileRadar20::isSupportDirModify(int dirType) const
{
    switch (dirType) {
    case TencentRadar:
        return radar::isQQFolderSelectable();
    case WechatRadar:
        return radar::isWechatFolderSelectable();
    default:
        return false;
    }
}

QString FileRadar20::getCloudDiskPath() const
{
    return radarBackupUserDir();
}

void FileRadar20::selectDir(const PageCall& call)
{
    const QString sourceDir = call.text("sourceDir");
    const int dirType = call.number("dirType");
    const QString chosen =
        QDir::cleanPath(QFileDialog::getExistingDirectory(this, tr("Select Location"), "/", QFileDialog::ShowDirsOnly));
    if (chosen.isEmpty() || chosen == ".") {
        call.answer({{"dirType", dirType},
                     {"isDirValid", true},
                     {"isDirChanged", false},
                     {"errorCode", QString()},
                     {"targetDir", sourceDir}});
        return;
    }
    if (!narvbox::cloudSvr())
        return call.answer({});
    const bool changed = chosen != sourceDir;
    call.send(genericRequest("fileRadarDirCheck", {{"dirPath", chosen}, {"dirType", dirType}}),
              [dirType, changed, chosen](const PageCall& call, bool ok, const DrelIpcResult& result) {
                  QJsonObject answer{{"dirType", dirType},
                                     {"isDirChanged", changed},
                                     {"targetDir", chosen},
                                     {"callstatus", succeeded(ok, result) ? "ok" : "error"},
                                     {"isDirValid", replyEntry(result, "isDirValid") == "true"}};
                  if (result.resultMap.contains("errorCode"))
                      answer.insert("errorCode", replyEntry(result, "errorCode"));
                  call.answer(answer);
              });
}

void FileRadar20::confirmDirModify(const PageCall& call)
{
    const int dirType = call.number("dirType");
    QString dirPath = QDir::cleanPath(call.text("dirPath"));
    if (dirType == WechatRadar)
        dirPath = wechatStore(dirPath);
    if (dirPath.isEmpty() || !QFileInfo(dirPath).isDir())
        return call.answer({{"dirType", dirType}, {"isDirValid", false}, {"errorCode", kMissingFolder}});
    if (!narvbox::cloudSvr())
        return call.answer({});
    const QString encodedPath = QString::fromLatin1(dirPath.toUtf8().toBase64());
    call.send(
        commandLineRequest(QStringLiteral("/ChangeRadarMonitorPath /dirType=%1 /dirPath=%2")
                               .arg(QString::number(dirType), encodedPath)),
        [this, dirType](const PageCall& call, bool ok, const NarvBoxAsynCommandLineResult& result) {
            // The service has written the folder that it watches now, which the new list reads.
            narvbox::settings::qqFolder.sync();
            narvbox::settings::wechatFolder.sync();
            startScan(dirType);
            if (!succeeded(ok, result)) {
                call.answer({{"dirType", dirType},
                             {"callstatus", "error"},
                             {"isDirValid", false},
                             {"errorCode", kChangeRefused}});
                return;
            }
            call.answer({{"dirType", dirType}, {"callstatus", "ok"}, {"isDirValid", true}, {"errorCode", QString()}});
            notifyRefreshFileList(dirType);
        });
}

void FileRadar20::notifyRefreshFileList(int source) const
{
    const QString identifier = source == TencentRadar  ? QStringLiteral("v-qqfile")
                               : source == WechatRadar ? QStringLiteral("v-wechatfile")
                                                       : QString();
    if (identifier.isEmpty() || !narvbox::cloudSvr())
        return;
    narv::drel::NotifyActionsMapArg argument;
    argument.nActionType = 0;
    argument.mapArgs = {{"type", "notifyRefreshWeChatQQFileList"}, {"identifier", identifier.toStdString()}};
    typedRequest("notifyAllClientActionsMap", std::move(argument)).send();
}
