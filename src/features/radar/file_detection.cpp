#include "features/radar/file_detection.h"

#include "core/helpers/debug_output.h"
#include "core/helpers/display_text.h"
#include "core/helpers/switches.h"
#include "core/settings/radar.h"
#include "features/radar/radar_dir_scanner.h"
#include "features/radar/radar_file_list.h"
#include "features/radar/radar_sources.h"
#include "features/radar/refresh_model.h"
#include "platform/runtime/background.h"
#include "platform/ui/lite_style.h"
#include "routers/radar_router.h"
#include "uikit/draw/draw_helper.h"

#include <QFileInfo>
#include <QMutexLocker>

#include <set>

using namespace narvbox::NarvBoxHelper;

namespace {

void log(const QString& text)
{
    if (isDebugViewLogEnabled())
        debugOutput(text + '\n');
}

QString countLine(const QString& what, int type, int count)
{
    return QStringLiteral("radar %1 key: %2 filelist cout:%3").arg(what).arg(type).arg(count);
}

} // namespace

NarvBoxFileDetection* NarvBoxFileDetection::instance()
{
    static NarvBoxFileDetection* const detection = new NarvBoxFileDetection;
    return detection;
}

NarvBoxFileDetection::NarvBoxFileDetection()
{
    qRegisterMetaType<QMap<QString, int>>("QMap<QString,int>");
    NarvBoxRadarRouter* router = NarvBoxRadarRouter::instance();
    connect(router, &NarvBoxRadarRouter::sigRadarFileAdd, this, &NarvBoxFileDetection::onRadarFileAdd,
            Qt::QueuedConnection);
    connect(router, &NarvBoxRadarRouter::sigRadarFileDelete, this, &NarvBoxFileDetection::onRadarFileDelete,
            Qt::QueuedConnection);
    connect(router, &NarvBoxRadarRouter::sigRadarFileModify, this, &NarvBoxFileDetection::onRadarFileModify,
            Qt::QueuedConnection);
    m_deleteTimer.setInterval(std::max(0, narvbox::settings::radarDeleteInterval.value()));
    m_deleteTimer.setSingleShot(true);
    connect(&m_deleteTimer, &QTimer::timeout, this, &NarvBoxFileDetection::onFileDeleteAction);
}

bool NarvBoxFileDetection::isExcludedFile(int type, const QString& filePath, const QString& suffix)
{
    return KRadarScanTask::isExcludedFile(type, filePath, suffix, false);
}

bool NarvBoxFileDetection::coversPath(const QString& folder, const QString& path)
{
    if (folder.isEmpty() || !path.startsWith(folder))
        return false;
    return path.size() == folder.size() || folder.endsWith('/') || path.at(folder.size()) == '/';
}

bool NarvBoxFileDetection::removeLocked(int type, const QString& path)
{
    if (!m_paths[type].remove(path))
        return false;
    ++m_changes;
    FileList& files = m_tree[type];
    for (int i = 0; i < files.size(); ++i) {
        if (files.at(i).filePath == path) {
            log(QStringLiteral("radar DetectionFileInfo operator== filePath: %1").arg(path));
            files.removeAt(i);
            break;
        }
    }
    return true;
}

bool NarvBoxFileDetection::addNode(int type, const DetectionFileInfo& file)
{
    log(QStringLiteral("radar addNode filePath: %1").arg(file.filePath));
    if (isExcludedFile(type, file.filePath, file.suffix))
        return false;
    QMutexLocker locker(&m_lock);
    FileList& files = m_tree[type];
    QSet<QString>& paths = m_paths[type];
    if (paths.contains(file.filePath))
        return false;
    files.append(file);
    paths.insert(file.filePath);
    ++m_changes;
    log(countLine("addNode", type, files.size()));
    return true;
}

void NarvBoxFileDetection::addNodes(int type, const FileList& incoming)
{
    QSet<QString> paths;
    paths.reserve(incoming.size());
    for (const DetectionFileInfo& file : incoming)
        paths.insert(file.filePath);
    addNodes(type, incoming, std::move(paths));
}

bool NarvBoxFileDetection::addNodes(int type, FileList incoming, QSet<QString> incomingPaths)
{
    QMutexLocker locker(&m_lock);
    ++m_changes;
    FileList& files = m_tree[type];
    QSet<QString>& paths = m_paths[type];
    // A first scan is taken as it is: fifty thousand files are not gone through again on this thread.
    if (files.isEmpty()) {
        files = std::move(incoming);
        paths = std::move(incomingPaths);
        log(countLine("addNode", type, files.size()));
        return true;
    }
    files.erase(std::remove_if(
                    files.begin(), files.end(),
                    [&](const DetectionFileInfo& file) {
                        const bool replaced = incomingPaths.contains(file.filePath);
                        if (replaced)
                            log(QStringLiteral("radar DetectionFileInfo operator== filePath: %1").arg(file.filePath));
                        return replaced;
                    }),
                files.end());
    files.append(incoming);
    paths.unite(incomingPaths);
    log(countLine("addNode", type, files.size()));
    return false;
}

void NarvBoxFileDetection::clearNode(int type)
{
    QMutexLocker locker(&m_lock);
    // A desktop's files may be fifty thousand: they are freed off this thread.
    qzr::releaseInBackground(std::pair(m_tree.take(type), m_paths.take(type)));
    ++m_changes;
}

void NarvBoxFileDetection::delNode(int type, const DetectionFileInfo& file)
{
    log(QStringLiteral("radar delNode filePath: %1").arg(file.filePath));
    QMutexLocker locker(&m_lock);
    m_tree[type];
    removeLocked(type, file.filePath);
    log(countLine("delNode", type, m_tree[type].size()));
}

void NarvBoxFileDetection::delNodePath(int type, const QString& path)
{
    log(QStringLiteral("radar delNodePath filePath: %1").arg(path));
    RadarFileListViewModel* model = RefreshModel::getFileModel(type);
    if (!model || path.isEmpty())
        return;
    QMutexLocker locker(&m_lock);
    const FileList files = m_tree.value(type);
    for (const DetectionFileInfo& file : files) {
        if (!coversPath(path, file.filePath))
            continue;
        removeLocked(type, file.filePath);
        model->removeFileByPath(file.filePath);
    }
    log(countLine("delNodePath", type, m_tree.value(type).size()));
}

bool NarvBoxFileDetection::findNode(int type, FileList& files) const
{
    QMutexLocker locker(&m_lock);
    const auto found = m_tree.constFind(type);
    if (found == m_tree.constEnd())
        return false;
    files = *found;
    log(countLine("findNode", type, files.size()));
    return true;
}

DetectionFileInfo NarvBoxFileDetection::detectionOf(const QString& path, QPixmap* icon, bool* iconReady,
                                                    bool cacheExeIcon) const
{
    const QFileInfo info(path);
    DetectionFileInfo file;
    file.fileName = info.fileName();
    file.filePath = path;
    file.suffix = info.suffix().toLower();
    file.fileSize = info.size();
    file.createTime = QDateTime::fromMSecsSinceEpoch(KRadarDirScanner::modifiedMSecs(info), Qt::UTC).toLocalTime();

    NarvBoxRadarRouter* router = NarvBoxRadarRouter::instance();
    const auto fileIcon = [&] {
        return PyraLiteUi::KDrawHelper::loadFileIcon(info).pixmap(px(40), px(40), QIcon::Normal);
    };
    *iconReady = true;
    if (file.suffix == "exe" && cacheExeIcon) {
        *icon = router->exeFileIcon();
        *iconReady = false;
    } else if (file.suffix == "exe") {
        *icon = fileIcon();
    } else if (!router->findItemIcon(file.suffix, *icon)) {
        *icon = fileIcon();
        router->cacheItemIcon(file.suffix, *icon);
    }
    return file;
}

NarvBoxRadarFileInfo NarvBoxFileDetection::radarRecordOf(int type, const DetectionFileInfo& file, const QPixmap& icon,
                                                         bool iconReady) const
{
    NarvBoxRadarRouter* router = NarvBoxRadarRouter::instance();
    NarvBoxRadarFileInfo record;
    record.path = file.filePath;
    record.name = file.fileName;
    record.displayName = radar::ShownNames(type).of(file.filePath, file.fileName);
    record.suffix = file.suffix;
    record.icon = icon;
    record.sourceType = type;
    record.extraText = QString::number(type);
    record.size = quint64(std::max<qint64>(0, file.fileSize));
    record.sizeText = formatFileSize(record.size);
    record.date = file.createTime;
    record.timeText = friendlyDateTime(file.createTime);
    record.iconReady = iconReady;
    const bool syncSupported = isDesktopSyncSupportedCached();
    switch (type) {
    case 1:
        record.isNew = router->isQQRadarSwitchOn();
        break;
    case 2:
        record.isNew = router->isWechatRadarSwitchOn();
        break;
    case 3:
        record.isNew = router->isWebDownloadRadarSwitchOn();
        break;
    case 4:
        record.isNew = router->isNewDesktopRadarSwitchOn() && !syncSupported;
        break;
    default:
        break;
    }
    static const QHash<int, QString> ignoreKeys{{1, "qqtim"}, {2, "wechat"}, {3, "webdownload"}, {4, "desktop"}};
    record.noDisturb = (ignoreKeys.contains(type) && router->isRadarIgnored(ignoreKeys.value(type))) || syncSupported;
    return record;
}

void NarvBoxFileDetection::onRadarFileAdd(const QMap<QString, int>& typesByPath)
{
    std::set<int> changed;
    for (auto it = typesByPath.constBegin(); it != typesByPath.constEnd(); ++it) {
        const QString& path = it.key();
        const int type = it.value();
        applyDeletionsCovering(path);
        QPixmap icon;
        bool iconReady = false;
        const DetectionFileInfo file = detectionOf(path, &icon, &iconReady, true);
        // One excluded or known file leaves the rest of the batch to be added.
        if (!addNode(type, file)) {
            log("NarvBoxFileDetection::onSigRadarFileAdd addNode fail");
            continue;
        }
        if (RadarFileListViewModel* model = RefreshModel::getFileModel(type))
            model->prependFile(radarRecordOf(type, file, icon, iconReady));
        if (type >= 1 && type <= 4)
            changed.insert(type);
    }
    for (int type : changed)
        NarvBoxRadarRouter::instance()->sortRadarFileListView(type);
}

std::optional<NarvBoxFileDetection::Deletion> NarvBoxFileDetection::parseDeletion(const QString& entry)
{
    // The path is the rest of the text: a name may hold the separator.
    const int first = entry.indexOf('|');
    const int second = first < 0 ? -1 : entry.indexOf('|', first + 1);
    if (second < 0)
        return std::nullopt;
    return Deletion{entry.left(first).toInt(), entry.mid(first + 1, second - first - 1).toInt(), entry.mid(second + 1)};
}

void NarvBoxFileDetection::applyDeletion(const Deletion& deletion)
{
    RadarFileListViewModel* model = RefreshModel::getFileModel(deletion.type);
    if (!model)
        return;
    if (deletion.action == 1) {
        delNodePath(deletion.type, deletion.path);
    } else if (deletion.action == 2) {
        DetectionFileInfo file;
        file.filePath = deletion.path;
        delNode(deletion.type, file);
        model->removeFileByPath(deletion.path);
    } else {
        return;
    }
    if (model->rowCount() == 0)
        RefreshModel::showRadarFileList(deletion.type, true);
}

void NarvBoxFileDetection::applyDeletionsCovering(const QString& path)
{
    if (m_pendingDeletions.isEmpty())
        return;
    QList<Deletion> covering;
    for (auto it = m_pendingDeletions.begin(); it != m_pendingDeletions.end();) {
        if (coversPath(it->path, path)) {
            covering << *it;
            it = m_pendingDeletions.erase(it);
        } else {
            ++it;
        }
    }
    for (const Deletion& deletion : covering)
        applyDeletion(deletion);
}

void NarvBoxFileDetection::onRadarFileDelete(const QStringList& entries)
{
    if (entries.isEmpty())
        return;
    QList<Deletion> deletions;
    for (const QString& entry : entries) {
        if (const std::optional<Deletion> deletion = parseDeletion(entry))
            deletions << *deletion;
    }
    if (m_deleteTimer.interval() == 0) {
        for (const Deletion& deletion : deletions)
            applyDeletion(deletion);
        return;
    }
    m_pendingDeletions << deletions;
    m_deleteTimer.start();
}

void NarvBoxFileDetection::onFileDeleteAction()
{
    // What has gathered goes at once: a thousand deletions are not spread over half a minute.
    const QList<Deletion> pending = std::exchange(m_pendingDeletions, {});
    for (const Deletion& deletion : pending)
        applyDeletion(deletion);
}

void NarvBoxFileDetection::onRadarFileModify(const QStringList& entries)
{
    for (const QString& entry : entries) {
        const QStringList parts = entry.split('|');
        if (parts.size() != 3)
            continue;
        const QString newPath = QString::fromUtf8(QByteArray::fromBase64(parts.at(0).toLatin1()));
        const QString oldPath = QString::fromUtf8(QByteArray::fromBase64(parts.at(1).toLatin1()));
        const int type = parts.at(2).toInt();
        RadarFileListViewModel* model = RefreshModel::getFileModel(type);
        if (!model)
            continue;

        // Both paths go first: a file renamed to its own name, or over a listed one, keeps one row.
        applyDeletionsCovering(newPath);
        for (const QString& path : {oldPath, newPath}) {
            DetectionFileInfo gone;
            gone.filePath = path;
            delNode(type, gone);
            model->removeFileByPath(path);
        }

        QPixmap icon;
        bool iconReady = true;
        const DetectionFileInfo file = detectionOf(newPath, &icon, &iconReady, false);
        if (!addNode(type, file)) {
            if (model->rowCount() == 0)
                RefreshModel::showRadarFileList(type, true);
            continue;
        }
        NarvBoxRadarFileInfo record = radarRecordOf(type, file, icon, true);
        record.isNew = false;
        record.noDisturb = false;
        model->prependFile(record);
        NarvBoxRadarRouter::instance()->sortRadarFileListView(type);
    }
}
