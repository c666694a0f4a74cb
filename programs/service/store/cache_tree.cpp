/*
 * Walks folder trees on the disk to measure or clear the cache and to check a copied tree against
 * its original. walkCache() sorts files by whether they still match the stamp recorded when they
 * were fetched. filesOf() lists a tree with its stamps, and differingCopy() takes such a list and
 * compares the contents on several threads.
 */
#include "programs/service/store/cache_tree.h"

#include <QDirIterator>
#include <QFile>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

#include <cstring>

namespace service {

CacheTally walkCache(const QString& root, const QString& backups, const FetchedStamps& fetched, QStringList* removed)
{
    CacheTally tally;
    // With the slash, a neighbour whose name merely begins like the backup folder's is not taken
    // for it.
    const QString backupsBelow = backups + '/';
    QDirIterator files(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const std::optional<os::FileStamp> stamp = os::fileStamp(path);
        const qint64 size = stamp ? stamp->size : files.fileInfo().size();
        // Tested before anything else, so that a backup is never removed, even if a stamp is
        // recorded for it.
        if (path.startsWith(backupsBelow)) {
            tally.backups.add(size);
            continue;
        }
        const auto recorded = fetched.constFind(path);
        // Files without a record, with another stamp or without a readable one count as unsynced
        // and are never removed.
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
        // Removed files are counted here too, by the size they had.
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
        // A link gets no stamp, so it ends up among the others, even when it points to a folder.
        // The walk does not enter it.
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
    // Mapped, the bytes are compared where they lie, and not copied first.
    constexpr qint64 kChunk = 64 << 20;
    QFile first(one);
    QFile second(other);
    if (!first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly) || first.size() != second.size())
        return false;
    // Two files of 150 MiB are compared in pieces of 64, 64 and 22 MiB. Two empty files skip the
    // loop and count as equal.
    for (qint64 offset = 0; offset < first.size(); offset += kChunk) {
        const qint64 size = std::min(kChunk, first.size() - offset);
        uchar* a = first.map(offset, size);
        uchar* b = second.map(offset, size);
        // A piece that cannot be mapped counts as different, so equality is reported only for
        // bytes that were really compared.
        const bool same = a && b && std::memcmp(a, b, size) == 0;
        if (a)
            first.unmap(a);
        if (b)
            second.unmap(b);
        if (!same)
            return false;
    }
    return true;
}

std::optional<QString> differingCopy(const QString& from, const QString& to, const TreeFiles& originals)
{
    const QStringList paths = originals.keys();
    std::atomic<qsizetype> next = 0;
    std::mutex found;
    std::optional<QString> differing;
    const auto compare = [&] {
        // The atomic counter hands each index to exactly one thread.
        for (qsizetype index = next++; index < paths.size(); index = next++) {
            const QString& path = paths[index];
            // The stamp is read after the contents, so an original that changed since it was
            // listed is reported as differing, even if the bytes matched.
            if (sameContents(from + '/' + path, to + '/' + path)
                && os::fileStamp(from + '/' + path) == originals.value(path))
                continue;
            const std::lock_guard lock(found);
            differing = path;
            // Moves the counter past the end, so that the other threads stop after their current
            // file. One of them may still report its own, so the result is some differing path and
            // not necessarily the first.
            next = paths.size();
        }
    };
    // The calling thread compares as well: 8 cores are limited to 4 threads, which makes 3
    // helpers, and a single core makes none.
    std::vector<std::thread> helpers(std::clamp(QThread::idealThreadCount(), 1, 4) - 1);
    for (std::thread& helper : helpers)
        helper = std::thread(compare);
    compare();
    // The helpers use the local variables here by reference, so all must have ended before the
    // result is read without the lock and the function returns.
    for (std::thread& helper : helpers)
        helper.join();
    return differing;
}

} // namespace service
