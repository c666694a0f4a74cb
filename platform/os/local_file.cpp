/*
 * Wraps the system calls for looking at, renaming and syncing files, and leaves the reason for a
 * failure in errno. The stamp functions accept regular files only and differ in whether they
 * follow links. A folder's files are looked at in slices on several threads, each writing to its
 * own places in shared vectors. Renames come in a replacing and an exclusive form, and syncPaths()
 * makes the results durable.
 */
#include "platform/os/local_file.h"

#include <QFile>
#include <QSet>

#include <algorithm>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace os {
namespace {

// Up to this many paths are synced one by one, and from the next on by whole file systems.
constexpr int kMostSyncedSingly = 32;
/// Below this many files a folder's files are looked at on the calling thread alone.
constexpr size_t kFilesPerSlice = 2000;
constexpr size_t kMostSlices = 8;

// Takes fsync or syncfs, which both work on any open descriptor of the file or folder; reading
// rights are enough.
bool syncWith(int (*sync)(int), const QString& path)
{
    const int descriptor = ::open(QFile::encodeName(path), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const bool synced = sync(descriptor) == 0;
    // close() may set errno itself, so the reason of the sync is kept across it.
    const int reason = errno;
    ::close(descriptor);
    errno = reason;
    return synced;
}

std::optional<FileStamp> stampOf(const struct stat& status)
{
    if (!S_ISREG(status.st_mode)) {
        // The stat call succeeded and left no reason, so one is set here: EISDIR for a folder,
        // EINVAL for the rest, such as a link seen by lstat().
        errno = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
        return {};
    }
    // Seconds and nanoseconds become one number: 5 s and 7 ns give 5000000007.
    return FileStamp{status.st_size, status.st_mtim.tv_sec * 1'000'000'000 + status.st_mtim.tv_nsec,
                     static_cast<qint64>(status.st_ino)};
}

} // namespace

std::optional<FileStamp> fileStamp(const QString& path)
{
    struct stat status = {};
    if (::stat(QFile::encodeName(path), &status) != 0)
        return {};
    return stampOf(status);
}

std::optional<FileStamp> ownFileStamp(const QString& path)
{
    struct stat status = {};
    if (::lstat(QFile::encodeName(path), &status) != 0)
        return {};
    return stampOf(status);
}

std::vector<NamedFileStamp> folderFileStamps(const QString& folder, const std::function<bool(const QString&)>& wanted)
{
    DIR* listing = ::opendir(QFile::encodeName(folder));
    if (!listing)
        return {};
    // Belongs to the listing, which must stay open until the last thread has finished its look.
    const int descriptor = ::dirfd(listing);
    std::vector<QByteArray> entries;
    while (const dirent* entry = ::readdir(listing)) {
        // Hidden files, and the folder itself with its parent.
        if (entry->d_name[0] == '.')
            continue;
        // Some file systems do not tell the type; the look at the file settles it then.
        if (entry->d_type == DT_REG || entry->d_type == DT_UNKNOWN)
            entries.emplace_back(entry->d_name);
    }

    // A look at a file waits mostly on the kernel, and several look at once about as fast as one: a large folder is
    // gone through in slices, side by side.
    std::vector<NamedFileStamp> files(entries.size());
    // Chars and not bools: a vector of bools packs neighbours into one byte, which two threads
    // could not write at once.
    std::vector<char> found(entries.size(), 0);
    const auto look = [&](size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i) {
            QString name = QFile::decodeName(entries[i]);
            if (!wanted(name))
                continue;
            struct stat status = {};
            // The name is resolved against the open folder, so no path is built, and a link is
            // seen as itself and left out.
            if (::fstatat(descriptor, entries[i].constData(), &status, AT_SYMLINK_NOFOLLOW) != 0
                || !S_ISREG(status.st_mode))
                continue;
            files[i] = {std::move(name),
                        {status.st_size, status.st_mtim.tv_sec * 1'000'000'000 + status.st_mtim.tv_nsec,
                         static_cast<qint64>(status.st_ino)}};
            found[i] = 1;
        }
    };
    // One slice for each full 2000 names, but no more than the processor's threads or 8. The inner
    // clamp turns an unknown thread count, 0, into 1.
    const size_t slices = std::clamp<size_t>(entries.size() / kFilesPerSlice, 1,
                                             std::clamp<size_t>(std::thread::hardware_concurrency(), 1, kMostSlices));
    // Rounded up so that no name is left over: 5000 names in 2 slices give a step of 2500, with 0
    // to 2499 looked at here and the rest on one thread. An empty folder gives a step of 0 and
    // starts no thread.
    const size_t step = (entries.size() + slices - 1) / slices;
    std::vector<std::thread> lookers;
    for (size_t begin = step; begin < entries.size(); begin += step)
        lookers.emplace_back(look, begin, std::min(entries.size(), begin + step));
    look(0, std::min(entries.size(), step));
    for (std::thread& looker : lookers)
        looker.join();
    ::closedir(listing);

    // Closes the gaps of names that were refused or not regular files, keeping the order.
    size_t kept = 0;
    for (size_t i = 0; i < files.size(); ++i) {
        if (found[i])
            files[kept++] = std::move(files[i]);
    }
    files.resize(kept);
    return files;
}

bool nameExists(const QString& path)
{
    struct stat status = {};
    return ::lstat(QFile::encodeName(path), &status) == 0;
}

bool sameFile(const QString& path, const QString& other)
{
    struct stat one = {};
    struct stat two = {};
    // An inode number is unique only within its file system, so the device must match too.
    return ::stat(QFile::encodeName(path), &one) == 0 && ::stat(QFile::encodeName(other), &two) == 0
           && one.st_dev == two.st_dev && one.st_ino == two.st_ino;
}

bool onOneFileSystem(const QString& path, const QString& other)
{
    struct stat one = {};
    struct stat two = {};
    return ::stat(QFile::encodeName(path), &one) == 0 && ::stat(QFile::encodeName(other), &two) == 0
           && one.st_dev == two.st_dev;
}

bool renameReplacing(const QString& from, const QString& to)
{
    return ::rename(QFile::encodeName(from), QFile::encodeName(to)) == 0;
}

bool renameExclusive(const QString& from, const QString& to)
{
    if (::renameat2(AT_FDCWD, QFile::encodeName(from), AT_FDCWD, QFile::encodeName(to), RENAME_NOREPLACE) == 0)
        return true;
    // Only these two mean that the flag is not supported. Any other reason, such as EEXIST, goes
    // to the caller as it is.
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
    // Stops at the first failure, so errno still tells its reason. An empty list succeeds.
    if (paths.size() <= kMostSyncedSingly)
        return std::all_of(paths.begin(), paths.end(), [](const QString& path) { return syncWith(::fsync, path); });

    // Devices already synced: 500 paths on one file system cost 500 looks but a single syncfs().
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
