#include "programs/service/store/cache_tree.h"

#include <QDirIterator>
#include <QFile>

#include <cstring>

#include <vector>

namespace service {

CacheTally walkCache(const QString& root, const QString& backups, const FetchedStamps& fetched, QStringList* removed)
{
    CacheTally tally;
    const QString backupsBelow = backups + '/';
    QDirIterator files(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const std::optional<os::FileStamp> stamp = os::fileStamp(path);
        const qint64 size = stamp ? stamp->size : files.fileInfo().size();
        if (path.startsWith(backupsBelow)) {
            tally.backups.add(size);
            continue;
        }
        const auto recorded = fetched.constFind(path);
        if (!stamp || recorded == fetched.cend() || *recorded != *stamp) {
            tally.unsynced.add(size);
            continue;
        }
        // Looked at again at the last moment: an editor may have saved meanwhile.
        if (removed && os::fileStamp(path) == *stamp) {
            if (!QFile::remove(path)) {
                tally.unsynced.add(size);
                continue;
            }
            *removed << path;
        }
        tally.synced.add(size);
    }
    return tally;
}

TreeFiles filesOf(const QString& root, QStringList* others)
{
    TreeFiles files;
    QDirIterator entries(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString path = entries.next();
        const QFileInfo info = entries.fileInfo();
        if (info.isDir() && !info.isSymLink())
            continue;
        const auto stamp = info.isSymLink() ? std::nullopt : os::fileStamp(path);
        if (stamp)
            files.insert(path.mid(root.size() + 1), *stamp);
        else if (others)
            *others << path;
    }
    return files;
}

bool sameContents(const QString& one, const QString& other)
{
    constexpr qint64 kChunk = 1 << 20;
    QFile first(one);
    QFile second(other);
    if (!first.open(QIODevice::ReadOnly | QIODevice::Unbuffered)
        || !second.open(QIODevice::ReadOnly | QIODevice::Unbuffered) || first.size() != second.size())
        return false;
    std::vector<char> a(kChunk);
    std::vector<char> b(kChunk);
    for (;;) {
        const qint64 read = first.read(a.data(), kChunk);
        if (read < 0 || second.read(b.data(), kChunk) != read)
            return false;
        if (read == 0)
            return true;
        if (std::memcmp(a.data(), b.data(), read) != 0)
            return false;
    }
}

} // namespace service
