#include "features/radar/radar_dir_scanner.h"

#include "core/helpers/radar_folders.h"
#include "core/settings/radar.h"
#include "features/radar/radar_sources.h"
#include "platform/os/known_folders.h"
#include "platform/os/local_file.h"
#include "platform/runtime/radar_files.h"

#include <algorithm>
#include <limits>
#include <vector>

using namespace narvbox::NarvBoxHelper;

namespace {

QStringList subfolderNames(const QDir& folder)
{
    return folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
}

void addIfFolder(std::vector<QDir>& folders, const QString& path)
{
    if (QFileInfo(path).isDir())
        folders.emplace_back(path);
}

} // namespace

std::vector<QDir> KRadarDirScanner::qqDirs()
{
    const QString root = radar::qqRoot();
    const bool selectable = radar::isQQFolderSelectable();
    std::vector<QDir> folders;
    // A root of the person's own choice may hold the files directly.
    if (selectable)
        addIfFolder(folders, root);
    for (const QString& account : subfolderNames(QDir(root))) {
        const QString received = root + '/' + account + "/FileRecv";
        addIfFolder(folders, received);
        addIfFolder(folders, received + "/MobileFile");
    }
    return folders;
}

std::vector<QDir> KRadarDirScanner::wechatDirs()
{
    static const QString attachments = QStringLiteral("FileStorage/MsgAttach");
    std::vector<QDir> folders;
    for (const QString& root : wechatRadarFolders()) {
        for (const QString& account : subfolderNames(QDir(root))) {
            for (const QString& subpath : wechatFileSubpathsCached()) {
                const QString store = root + '/' + account + '/' + subpath;
                if (!QFileInfo(store).isDir())
                    continue;
                // The store keeps one folder a month, or a chat, and attachments one further down.
                for (const QString& entry : subfolderNames(QDir(store))) {
                    const QString path = store + '/' + entry;
                    if (subpath != attachments) {
                        folders.emplace_back(path);
                        continue;
                    }
                    const QString files = path + "/File";
                    if (QFileInfo(files).isDir()) {
                        for (const QString& month : subfolderNames(QDir(files)))
                            folders.emplace_back(files + '/' + month);
                    }
                }
            }
        }
    }
    return folders;
}

std::vector<QDir> KRadarDirScanner::downloadDirs()
{
    return {QDir(radar::downloadFolder())};
}

std::vector<QDir> KRadarDirScanner::documentsDirs()
{
    return {QDir(os::documentsFolder())};
}

KRadarDirScanner::FileList KRadarDirScanner::loadQQFiles() const
{
    return scanDirs(TencentRadar, qqDirs());
}

KRadarDirScanner::FileList KRadarDirScanner::loadWechatFiles() const
{
    return scanDirs(WechatRadar, wechatDirs());
}

KRadarDirScanner::FileList KRadarDirScanner::loadDownloadFiles() const
{
    return scanDirs(WebDownloadRadar, downloadDirs());
}

KRadarDirScanner::FileList KRadarDirScanner::loadDocumentsFiles() const
{
    return scanDirs(DocumentsRadar, documentsDirs());
}

KRadarDirScanner::FileList KRadarDirScanner::load(int source) const
{
    switch (source) {
    case TencentRadar:
        return loadQQFiles();
    case WechatRadar:
        return loadWechatFiles();
    case WebDownloadRadar:
        return loadDownloadFiles();
    case DocumentsRadar:
        return loadDocumentsFiles();
    default:
        return {};
    }
}

KRadarDirScanner::FileList KRadarDirScanner::scanDirs(int type, const std::vector<QDir>& folders) const
{
    FileList files;
    for (const QDir& folder : folders)
        scanDir(type, folder, files);
    sortByDate(files);
    return files;
}

void KRadarDirScanner::scanDir(int type, const QDir& folder, FileList& files) const
{
    // Names first, which the listing gives without a look at each file; only the files that count are looked at, once.
    const QString base = QDir::cleanPath(folder.absolutePath());
    const auto counts = [type](const QString& name) {
        const int dot = name.lastIndexOf('.');
        return !isFilteredSuffix(type, dot < 0 ? QString() : name.mid(dot + 1));
    };
    std::vector<os::NamedFileStamp> found = os::folderFileStamps(base, counts);
    files.reserve(files.size() + qsizetype(found.size()));
    for (os::NamedFileStamp& file : found) {
        NarvBoxRadarFileInfo record;
        record.path = base + '/' + file.name;
        record.name = std::move(file.name);
        record.size = quint64(std::max<qint64>(0, file.stamp.size));
        record.date = QDateTime::fromMSecsSinceEpoch(file.stamp.modifiedNs / 1'000'000, Qt::UTC);
        record.createdSecs = file.stamp.modifiedNs / 1'000'000'000;
        files.append(std::move(record));
    }
}

bool KRadarDirScanner::isFilteredSuffix(int type, const QString& suffix)
{
    // The service's backup of the source takes what this leaves.
    return !qzr::radar::isListedSuffix(type, suffix);
}

NarvBoxRadarFileInfo KRadarDirScanner::recordOf(const QFileInfo& file)
{
    NarvBoxRadarFileInfo record;
    // Clean, so that a path tells the file as the service names it.
    record.path = QDir::cleanPath(file.filePath());
    record.name = file.fileName();
    record.size = quint64(std::max<qint64>(0, file.size()));
    // In universal time: a local time costs a conversion per file, which a folder of thousands feels.
    const qint64 modified = modifiedMSecs(file);
    record.date = QDateTime::fromMSecsSinceEpoch(modified, Qt::UTC);
    // Not every file system keeps a birth time, so a file counts as made when it was last written.
    record.createdSecs = modified / 1000;
    return record;
}

qint64 KRadarDirScanner::modifiedMSecs(const QFileInfo& file)
{
    const std::optional<os::FileStamp> stamp = os::fileStamp(file.filePath());
    return stamp ? stamp->modifiedNs / 1'000'000 : file.lastModified().toMSecsSinceEpoch();
}

void KRadarDirScanner::sortByDate(FileList& files)
{
    // The records are large: their dates are sorted, and the records then change places without being copied.
    std::vector<std::pair<qint64, qsizetype>> order;
    order.reserve(files.size());
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QDateTime& date = files.at(i).date;
        order.emplace_back(date.isValid() ? date.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min(), i);
    }
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    // Each cycle of the order is followed once: the place that is done holds its record, the one after takes over.
    std::vector<bool> placed(order.size(), false);
    for (qsizetype start = 0; start < qsizetype(order.size()); ++start) {
        qsizetype place = start;
        while (!placed[place]) {
            placed[place] = true;
            const qsizetype from = order[place].second;
            if (from == start)
                break;
            files.swapItemsAt(place, from);
            place = from;
        }
    }
}
