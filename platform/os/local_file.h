#pragma once

#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

// Where these functions fail, errno says why.
namespace os {

/// What tells, without reading a file, that it has not changed.
struct FileStamp
{
    qint64 size = 0;
    qint64 modifiedNs = 0;
    qint64 inode = 0;

    bool operator==(const FileStamp&) const = default;
};

/// Nothing for anything but a regular file, or a link to one.
std::optional<FileStamp> fileStamp(const QString& path);
/// The same for a regular file itself: nothing for a link, wherever it leads.
std::optional<FileStamp> ownFileStamp(const QString& path);

/// A file of a folder, by its name.
struct NamedFileStamp
{
    QString name;
    FileStamp stamp;
};

/// The regular files of a folder, and no links, that are not hidden and whose name \a wanted accepts, each
/// with its stamp, in the folder's order. One pass over the folder, and one look at each file that is wanted; a large
/// folder's names are gone through on several threads at once, so \a wanted must be safe to call so.
std::vector<NamedFileStamp> folderFileStamps(const QString& folder, const std::function<bool(const QString&)>& wanted);

/// Whether the name is taken, be it by a dangling link.
bool nameExists(const QString& path);

/// Whether both names lead to one and the same file, so that writing through either changes both.
bool sameFile(const QString& path, const QString& other);

/// Whether a rename can take a file from one path to the other: both lie on one file system. The paths must exist.
bool onOneFileSystem(const QString& path, const QString& other);

[[nodiscard]] bool renameReplacing(const QString& from, const QString& to);
/// Fails with EEXIST when \a to exists. Unlike QFile::rename(), it never copies.
[[nodiscard]] bool renameExclusive(const QString& from, const QString& to);

/// Makes files and folders durable. Many cost about as much as a few: their file systems are then synced whole.
[[nodiscard]] bool syncPaths(const QStringList& paths);

} // namespace os
