#include "platform/os/local_file.h"

#include <QFile>
#include <QSet>

#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace os {
namespace {

constexpr int kMostSyncedSingly = 32;

bool syncWith(int (*sync)(int), const QString& path)
{
    const int descriptor = ::open(QFile::encodeName(path), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const bool synced = sync(descriptor) == 0;
    const int reason = errno;
    ::close(descriptor);
    errno = reason;
    return synced;
}

} // namespace

std::optional<FileStamp> fileStamp(const QString& path)
{
    struct stat status = {};
    if (::stat(QFile::encodeName(path), &status) != 0)
        return {};
    if (!S_ISREG(status.st_mode)) {
        errno = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
        return {};
    }
    return FileStamp{status.st_size, status.st_mtim.tv_sec * 1'000'000'000 + status.st_mtim.tv_nsec,
                     static_cast<qint64>(status.st_ino)};
}

std::vector<NamedFileStamp> folderFileStamps(const QString& folder, const std::function<bool(const QString&)>& wanted)
{
    std::vector<NamedFileStamp> files;
    DIR* listing = ::opendir(QFile::encodeName(folder));
    if (!listing)
        return files;
    const int descriptor = ::dirfd(listing);
    while (const dirent* entry = ::readdir(listing)) {
        // Hidden files, and the folder itself with its parent.
        if (entry->d_name[0] == '.')
            continue;
        if (entry->d_type != DT_REG && entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN)
            continue;
        const QString name = QFile::decodeName(entry->d_name);
        if (!wanted(name))
            continue;
        struct stat status = {};
        if (::fstatat(descriptor, entry->d_name, &status, 0) != 0 || !S_ISREG(status.st_mode))
            continue;
        files.push_back({name, FileStamp{status.st_size, status.st_mtim.tv_sec * 1'000'000'000 + status.st_mtim.tv_nsec,
                                         static_cast<qint64>(status.st_ino)}});
    }
    ::closedir(listing);
    return files;
}

bool nameExists(const QString& path)
{
    struct stat status = {};
    return ::lstat(QFile::encodeName(path), &status) == 0;
}

bool renameReplacing(const QString& from, const QString& to)
{
    return ::rename(QFile::encodeName(from), QFile::encodeName(to)) == 0;
}

bool renameExclusive(const QString& from, const QString& to)
{
    if (::renameat2(AT_FDCWD, QFile::encodeName(from), AT_FDCWD, QFile::encodeName(to), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // Network file systems do not know the flag.
    if (nameExists(to)) {
        errno = EEXIST;
        return false;
    }
    return renameReplacing(from, to);
}

bool syncPaths(const QStringList& paths)
{
    if (paths.size() <= kMostSyncedSingly)
        return std::all_of(paths.begin(), paths.end(), [](const QString& path) { return syncWith(::fsync, path); });

    QSet<quint64> synced;
    for (const QString& path : paths) {
        struct stat status = {};
        if (::stat(QFile::encodeName(path), &status) != 0)
            return false;
        if (!synced.contains(status.st_dev) && !syncWith(::syncfs, path))
            return false;
        synced << status.st_dev;
    }
    return true;
}

} // namespace os
