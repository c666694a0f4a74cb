#pragma once

#include <QFile>

#include <sys/stat.h>

namespace qzr::detail {

/// Differs whenever a file has been changed or replaced. A missing file has the default one.
struct FileStamp
{
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedMs = 0;

    /// Costs one system call.
    static FileStamp of(const QString& path)
    {
        struct stat status = {};
        if (::stat(QFile::encodeName(path), &status) != 0)
            return {};
        return {status.st_ino, status.st_size, status.st_mtim.tv_sec * 1000 + status.st_mtim.tv_nsec / 1000000};
    }

    bool operator==(const FileStamp&) const = default;
};

} // namespace qzr::detail
