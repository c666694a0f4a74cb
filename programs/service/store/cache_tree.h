#pragma once

#include "platform/os/local_file.h"

#include <QHash>
#include <QStringList>

namespace service {

/// What the cache holds, in files and bytes, by what may become of it.
struct CacheTally
{
    struct Count
    {
        qint64 files = 0;
        qint64 bytes = 0;

        void add(qint64 size)
        {
            ++files;
            bytes += size;
        }
    };

    /// Copies of stored versions as they were fetched: they can be fetched again.
    Count synced;
    /// Edits that are not stored yet, and files that the store lacks.
    Count unsynced;
    /// What settled conflicts left beside the files.
    Count backups;

    qint64 bytes() const { return synced.bytes + unsynced.bytes + backups.bytes; }
    /// What clearing leaves.
    qint64 uncleanedBytes() const { return unsynced.bytes + backups.bytes; }
};

/// The stamps that the copies of stored versions had when they were fetched, by path.
using FetchedStamps = QHash<QString, os::FileStamp>;

/// Walks the cache at \a root, whose backups lie in \a backups. It touches the store in no way, so that it can run on a
/// thread of its own. With \a removed, it removes each file that is still as it was fetched, and lists it there.
CacheTally walkCache(const QString& root, const QString& backups, const FetchedStamps& fetched,
                     QStringList* removed = nullptr);

/// The files of a tree by their path below it, with their stamps.
using TreeFiles = QHash<QString, os::FileStamp>;

/// The regular files below \a root; links and anything else are named in \a others.
TreeFiles filesOf(const QString& root, QStringList* others = nullptr);

/// Whether the two files hold the same bytes.
bool sameContents(const QString& one, const QString& other);

/// The first file of \a originals, by its path below \a from, whose copy below \a to differs from it, or that changed
/// since its stamp was taken. Compares on a few threads at once.
std::optional<QString> differingCopy(const QString& from, const QString& to, const TreeFiles& originals);

} // namespace service
