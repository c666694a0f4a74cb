// The radar page's lists follow the files that the service reports as added, deleted and changed.
#include "features/radar/file_radar_page.h"

#include "core/helpers/radar_folders.h"

#include <QDir>
#include <QJsonArray>
#include <QSet>

using namespace narvbox::NarvBoxHelper;

namespace {

bool isPageSource(int source)
{
    return source == TencentRadar || source == WechatRadar || source == WebDownloadRadar || source == DocumentsRadar;
}

/// Whether the page lists a file of this suffix for the source.
bool isListed(int source, const QString& path)
{
    return isPageSource(source) && !KRadarDirScanner::isFilteredSuffix(source, QFileInfo(path).suffix());
}

/// The same file, however its path was written. Two paths of missing files are not the same for that alone.
QString identity(const QString& path)
{
    return QDir::cleanPath(path);
}

QString decoded(const QString& base64)
{
    return QString::fromUtf8(QByteArray::fromBase64(base64.toLatin1()));
}

template <typename Predicate>
void removeWhere(QList<NarvBoxRadarFileInfo>& files, Predicate predicate)
{
    files.erase(std::remove_if(files.begin(), files.end(), predicate), files.end());
}

QJsonObject pageRecord(const NarvBoxRadarFileInfo& record)
{
    return {
        {"dirType", record.dirType},   {"name", record.name}, {"date", QString::number(record.date.toSecsSinceEpoch())},
        {"size", qint64(record.size)}, {"path", record.path}, {"oldPath", record.oldPath}};
}

} // namespace

void FileRadar20::onRadarFileAdd(const QMap<QString, int>& typesByPath)
{
    FileList added;
    QMap<int, QSet<QString>> replaced;
    for (auto it = typesByPath.begin(); it != typesByPath.end(); ++it) {
        const QFileInfo file(it.key());
        if (!file.isFile() || file.isSymLink() || !isListed(*it, it.key()))
            continue;
        NarvBoxRadarFileInfo record = KRadarDirScanner::recordOf(file);
        record.dirType = *it;
        if (replaced[*it].contains(record.path))
            continue;
        added << record;
        replaced[*it] << record.path;
    }
    if (added.isEmpty())
        return;
    // A file that is listed already keeps one row, the newer one.
    for (auto it = replaced.begin(); it != replaced.end(); ++it)
        removeFiles(it.key(), *it);
    for (const NarvBoxRadarFileInfo& record : std::as_const(added))
        insertSorted(record.dirType, record);
    notifyFileChange("add", added);
}

void FileRadar20::onRadarFileDelete(const QStringList& entries)
{
    FileList deleted;
    QMap<int, QSet<QString>> removed;
    for (const QString& entry : entries) {
        // "source|action|path": the path may hold "|" itself.
        const int first = entry.indexOf('|');
        const int second = first < 0 ? -1 : entry.indexOf('|', first + 1);
        if (second < 0)
            continue;
        const int source = entry.left(first).toInt();
        const QString path = entry.mid(second + 1);
        if (!isListed(source, path))
            continue;
        NarvBoxRadarFileInfo record;
        record.path = path;
        record.dirType = source;
        record.date = QDateTime::currentDateTime();
        deleted << record;
        removed[source] << identity(path);
    }
    for (auto it = removed.begin(); it != removed.end(); ++it)
        removeFiles(it.key(), *it);
    notifyFileChange("delete", deleted);
}

void FileRadar20::onRadarFileModify(const QStringList& entries)
{
    FileList changed;
    QList<int> rescans;
    for (const QString& entry : entries) {
        // "Base64 of the new path|Base64 of the old path|source"
        const QStringList fields = entry.split('|');
        if (fields.size() < 3)
            continue;
        const QString newPath = decoded(fields[0]);
        const QString oldPath = decoded(fields[1]);
        const int source = fields[2].toInt();
        const QFileInfo file(newPath);
        if (file.isFile() && !file.isSymLink()) {
            if (!isListed(source, newPath))
                continue;
            NarvBoxRadarFileInfo record = KRadarDirScanner::recordOf(file);
            record.dirType = source;
            record.oldPath = oldPath;
            changed << record;
            updateFile(source, record);
        } else if (file.isDir() && !rescans.contains(source)) {
            rescans << source;
        }
    }
    if (!changed.isEmpty())
        notifyFileChange("modify", changed);
    // A folder that changed is listed anew; the page hears of it when the new list is in.
    for (const int source : std::as_const(rescans))
        startScan(source);
}

void FileRadar20::removeFiles(int source, const QSet<QString>& paths)
{
    // Most changes are of files that the list does not hold yet, which cost no pass over it.
    QSet<QString>& listed = m_listed[source];
    QSet<QString> present;
    for (const QString& path : paths) {
        if (listed.remove(path))
            present << path;
    }
    if (present.isEmpty() || !m_lists.contains(source))
        return;
    removeWhere(m_lists[source], [&](const NarvBoxRadarFileInfo& file) { return present.contains(file.path); });
}

void FileRadar20::updateFile(int source, const NarvBoxRadarFileInfo& record)
{
    if (!m_lists.contains(source))
        return;
    const QString oldPath = identity(record.oldPath);
    // The file keeps one row, in the place of its new date, whichever row it had, or the file that it replaced.
    NarvBoxRadarFileInfo updated = record;
    FileList& files = m_lists[source];
    if (m_listed[source].contains(oldPath)) {
        const auto row = std::ranges::find_if(files, [&](const auto& file) { return file.path == oldPath; });
        if (row != files.end()) {
            updated = *row;
            updated.size = record.size;
            updated.name = record.name;
            updated.date = record.date;
            updated.path = record.path;
            updated.oldPath = record.oldPath;
        }
    }
    removeFiles(source, {oldPath, record.path});
    insertSorted(source, updated);
}

void FileRadar20::notifyFileChange(const QString& fnType, const FileList& records) const
{
    QJsonArray list;
    for (const NarvBoxRadarFileInfo& record : records)
        list << pageRecord(record);
    raisePageEvent("event.fileradar.filenotify", {{"fnType", fnType}, {"fileList", list}});
}
