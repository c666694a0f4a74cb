#include "features/radar/file_radar_page.h"

#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "features/radar/file_radar_js_obj.h"
#include "features/radar/radar_sources.h"
#include "platform/runtime/background.h"
#include "routers/message_router.h"
#include "routers/radar_router.h"

#include <QJsonArray>
#include <QUrl>

using namespace narvbox::NarvBoxHelper;

namespace {

const char kPagePath[] = "mui/default/html/fileradar/dist/index.html";

QString typeQuery(int source)
{
    switch (source) {
    case TencentRadar:
        return "?type=qq";
    case WechatRadar:
        return "?type=wechat";
    case WebDownloadRadar:
        return "?type=download";
    case DocumentsRadar:
        return "?type=documents";
    default:
        return {};
    }
}

QString encoded(const QString& value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

} // namespace

FileRadar20::FileRadar20(QWidget* parent)
    : NarvBoxWebViewBase(parent)
{
    for (const int source : {TencentRadar, WechatRadar, WebDownloadRadar, DesktopRadar, DocumentsRadar})
        m_lists.insert(source, {});
    for (const int source : {TencentRadar, WechatRadar, WebDownloadRadar})
        startScan(source);

    qRegisterMetaType<QMap<QString, int>>("QMap<QString, int>");
    NarvBoxRadarRouter* router = NarvBoxRadarRouter::instance();
    connect(router, &NarvBoxRadarRouter::sigRadarFileAdd, this, &FileRadar20::onRadarFileAdd, Qt::QueuedConnection);
    connect(router, &NarvBoxRadarRouter::sigRadarFileDelete, this, &FileRadar20::onRadarFileDelete,
            Qt::QueuedConnection);
    connect(router, &NarvBoxRadarRouter::sigRadarFileModify, this, &FileRadar20::onRadarFileModify,
            Qt::QueuedConnection);
    connect(router, &NarvBoxRadarRouter::sigGetBackupResultFinished, this,
            qOverload<const QString&, int, int, qint64, uint>(&FileRadar20::onBackupResultUpdated));
    if (NarvBoxCloudSvr* service = narvbox::cloudSvr())
        connect(service, &NarvBoxCloudSvr::signal_vipInfoChanged, this, &FileRadar20::onUserVipInfoChanged);
    connect(NarvBoxMessageRouter::instance(), &NarvBoxMessageRouter::sigGetStorageInfoFinished, this,
            &FileRadar20::onCloudStorageUpdate);
    m_backupGuide.setRadarPage(this);
    connect(&m_backupGuide, &FileBackupGuide20::sigEnableBackup, this, &FileRadar20::onEnableBackup,
            Qt::QueuedConnection);
}

FileRadar20::~FileRadar20() = default;

void FileRadar20::applyPage(const QString& page)
{
    m_backupGuide.setShowEnabled(page != QLatin1String("modifydir"));
}

void FileRadar20::onTabChange(int dirType)
{
    m_backupGuide.tryShowGuide(dirType, m_source);
}

QString FileRadar20::pagePath(const QString& param) const
{
    QString query = typeQuery(param.toInt());
    if (!query.isEmpty()) {
        if (m_showSetting)
            query += "&showsetting=1";
        // Both come from command lines, so they must not add parameters of their own.
        if (!m_source.isEmpty())
            query += "&source=" + encoded(m_source);
        if (!m_page.isEmpty())
            query += "&page=" + encoded(m_page);
    }
    return kPagePath + query;
}

NarvBoxWebViewJsObjBase* FileRadar20::createJsObject(KxWebViewContainer* container)
{
    return new FileradarJsObj20(container);
}

void FileRadar20::setupWebView()
{
    auto* object = qobject_cast<FileradarJsObj20*>(jsObject());
    if (!object)
        return;
    constexpr auto queued = Qt::QueuedConnection;
    connect(object, &FileradarJsObj20::sigCloseDlg, this, &FileRadar20::onCloseDlg, queued);
    connect(object, &FileradarJsObj20::sigSyncDir, this, &FileRadar20::onSyncDir, queued);
    connect(object, &FileradarJsObj20::sigOpenCloudDisk, this, &FileRadar20::onOpenCloudDisk, queued);
    connect(object, &FileradarJsObj20::sigUpdateCloudSpaceSize, this, &FileRadar20::onUpdateCloudSpaceSize, queued);
    connect(object, &FileradarJsObj20::sigUpgradeVip, this, &FileRadar20::onUpgradeVip, queued);
    connect(object, &FileradarJsObj20::sigUpdateOverSize, this, &FileRadar20::onUpdateOverSize, queued);
    connect(object, &FileradarJsObj20::sigUpdateFolderInfo, this, &FileRadar20::onUpdateFolderInfo, queued);
    connect(object, &FileradarJsObj20::sigTabChange, this, &FileRadar20::onTabChange, queued);
}

void FileRadar20::raisePageEvent(const QString& name, const QJsonObject& data) const
{
    if (NarvBoxWebViewJsObjBase* object = jsObject())
        object->raiseEvent(name, data);
}

// ---- Scans

bool FileRadar20::listsFile(const QString& path) const
{
    for (const QSet<QString>& paths : m_listed) {
        if (paths.contains(path))
            return true;
    }
    return false;
}

void FileRadar20::startScan(int source)
{
    if (!m_lists.contains(source) || source == DesktopRadar)
        return;
    const int generation = ++m_scanGenerations[source];
    struct Scan
    {
        FileList files;
        QSet<QString> paths;
    };
    qzr::runInBackground(
        this,
        [scanner = m_scanner, source] {
            Scan scan{scanner.load(source), {}};
            scan.paths.reserve(scan.files.size());
            for (const NarvBoxRadarFileInfo& file : std::as_const(scan.files))
                scan.paths << file.path;
            return scan;
        },
        [this, source, generation](Scan scan) {
            installScan(source, generation, std::move(scan.files), std::move(scan.paths));
        });
}

void FileRadar20::installScan(int source, int generation, FileList files, QSet<QString> paths)
{
    // An older scan may end after a newer one; the newer one holds the folder that is watched now.
    if (m_scanGenerations.value(source) != generation)
        return;
    m_lists[source] = std::move(files);
    m_listed[source] = std::move(paths);
    m_installedGenerations[source] = generation;
    ++m_installedScans;
    notifyRefresh(source);
}

void FileRadar20::notifyRefresh(int source) const
{
    raisePageEvent("event.fileradar.filenotify", {{"fnType", "refresh"}, {"dirType", source}});
}

void FileRadar20::insertSorted(int source, const NarvBoxRadarFileInfo& record)
{
    FileList& files = m_lists[source];
    const auto older = std::upper_bound(files.begin(), files.end(), record,
                                        [](const auto& file, const auto& other) { return file.date > other.date; });
    files.insert(older, record);
    m_listed[source] << record.path;
}

// ---- Queries

FileRadar20::FileList FileRadar20::getFileList(int dirType, int offset, int count)
{
    constexpr int kOwnLists[] = {WechatRadar, WebDownloadRadar, DesktopRadar, DocumentsRadar};
    const int source = std::ranges::find(kOwnLists, dirType) != std::end(kOwnLists) ? dirType : TencentRadar;
    // Documents are not scanned at the start, so the page's first question scans them.
    if (source == DocumentsRadar && !m_scanGenerations.contains(source))
        startScan(source);
    const FileList& files = m_lists[source];
    if (offset < 0 || offset >= files.size())
        return {};
    return files.mid(offset, count);
}

int FileRadar20::getFolderFileCount(int dirType, bool bySuffix) const
{
    if (!m_lists.contains(dirType))
        return 0;
    const FileList& files = m_lists[dirType];
    if (!bySuffix)
        return int(files.size());
    const QStringList& counted = radar::countedSuffixes(dirType);
    return int(std::ranges::count_if(files, [&](const NarvBoxRadarFileInfo& file) {
        return counted.contains(QFileInfo(file.path).suffix().toLower());
    }));
}

qint64 FileRadar20::getFolderFileSize(int dirType, bool bySuffix) const
{
    if (!m_lists.contains(dirType))
        return 0;
    const QStringList& counted = radar::countedSuffixes(dirType);
    qint64 total = 0;
    for (const NarvBoxRadarFileInfo& file : m_lists[dirType]) {
        if (!bySuffix || counted.contains(QFileInfo(file.path).suffix().toLower()))
            total += qint64(file.size);
    }
    return total;
}
