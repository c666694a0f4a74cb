#pragma once

#include <QFile>

#include <sys/stat.h>

namespace qzr::detail {

/// Differs whenever the file has been changed or replaced; empty for a missing file. Costs one system call.
inline QByteArray fileStamp(const QString& path)
{
    struct stat status = {};
    if (::stat(QFile::encodeName(path), &status) != 0)
        return {};
    const qint64 parts[] = {qint64(status.st_ino), status.st_size, status.st_mtim.tv_sec, status.st_mtim.tv_nsec};
    return {reinterpret_cast<const char*>(parts), sizeof parts};
}

} // namespace qzr::detail
