#pragma once

#include "platform/os/local_file.h"

#include <QVector>

#include <atomic>

namespace service {

struct LocalEntry
{
    /// From the walked folder.
    QString path;
    bool isFolder = false;
    /// Of a folder, without a size: its names change its time.
    os::FileStamp stamp;
};

/// The same for a folder. Empty when it cannot be found.
os::FileStamp folderStamp(const QString& path);

/// The folders and regular files below \a folder, each folder before what it holds. Links, Narvbox's own files and the
/// folder \a excluded are passed over. Throws Failure when any folder cannot be read: a part must not pass for all.
QVector<LocalEntry> walkFolder(const QString& folder, const QString& excluded, const std::atomic<bool>& stop);

} // namespace service
