#include "platform/os/own_folder.h"

#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace os {
namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

/// Closes a descriptor without changing errno.
class Descriptor
{
public:
    explicit Descriptor(int descriptor)
        : m_descriptor(descriptor)
    {
    }
    ~Descriptor()
    {
        if (m_descriptor >= 0) {
            const int reason = errno;
            ::close(m_descriptor);
            errno = reason;
        }
    }
    Q_DISABLE_COPY_MOVE(Descriptor)

    int get() const { return m_descriptor; }

private:
    int m_descriptor;
};

bool isOwnFolder(const struct stat& status)
{
    return S_ISDIR(status.st_mode) && status.st_uid == ::geteuid();
}

/// Calls \a each with the names in the folder \a folder, which it keeps open meanwhile. False when it cannot be read.
template <typename Each>
bool forEachName(int folder, Each&& each)
{
    const int listed = ::dup(folder);
    if (listed < 0)
        return false;
    DIR* listing = ::fdopendir(listed);
    if (!listing) {
        ::close(listed);
        return false;
    }
    bool whole = true;
    while (const dirent* entry = ::readdir(listing)) {
        const char* name = entry->d_name;
        if (qstrcmp(name, ".") != 0 && qstrcmp(name, "..") != 0)
            whole = each(name) && whole;
    }
    ::closedir(listing);
    return whole;
}

/// Empties the folder open as \a folder, with its folders, each opened without following a link.
bool emptyFolder(int folder)
{
    return forEachName(folder, [folder](const char* name) {
        struct stat status = {};
        if (::fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) != 0)
            return false;
        if (!S_ISDIR(status.st_mode))
            return ::unlinkat(folder, name, 0) == 0;
        const Descriptor inner(::openat(folder, name, kFolderFlags));
        if (inner.get() < 0 || !emptyFolder(inner.get()))
            return false;
        return ::unlinkat(folder, name, AT_REMOVEDIR) == 0;
    });
}

bool privatise(int folder)
{
    if (::fchmod(folder, S_IRWXU) != 0)
        return false;
    return forEachName(folder, [folder](const char* name) {
        struct stat status = {};
        if (::fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) != 0)
            return false;
        if (S_ISLNK(status.st_mode))
            return true;
        if (S_ISDIR(status.st_mode)) {
            const Descriptor inner(::openat(folder, name, kFolderFlags));
            return inner.get() >= 0 && privatise(inner.get());
        }
        return ::fchmodat(folder, name, status.st_mode & S_IRWXU, 0) == 0;
    });
}

} // namespace

std::optional<FolderIdentity> ownFolderAt(const QString& path)
{
    struct stat status = {};
    if (::lstat(QFile::encodeName(path), &status) != 0)
        return {};
    if (!isOwnFolder(status)) {
        errno = ENOTDIR;
        return {};
    }
    return FolderIdentity{static_cast<qint64>(status.st_dev), static_cast<qint64>(status.st_ino)};
}

bool makeOwnFolder(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    // Made with no rights for others whatever the umask says, so that nobody else can ever put anything into it.
    if (::mkdir(name, S_IRWXU) != 0)
        return false;
    return ::chmod(name, S_IRWXU) == 0;
}

bool removeOwnFolder(const QString& path, std::optional<FolderIdentity> identity)
{
    const QByteArray name = QFile::encodeName(path);
    const Descriptor folder(::open(name, kFolderFlags));
    struct stat status = {};
    if (folder.get() < 0 || ::fstat(folder.get(), &status) != 0)
        return false;
    const FolderIdentity found{static_cast<qint64>(status.st_dev), static_cast<qint64>(status.st_ino)};
    if (!isOwnFolder(status) || (identity && found != *identity)) {
        errno = EPERM;
        return false;
    }
    if (!emptyFolder(folder.get()))
        return false;
    // Only an empty folder goes by this name: whatever took it meanwhile stays.
    return ::rmdir(name) == 0;
}

bool makePrivate(const QString& path)
{
    const Descriptor folder(::open(QFile::encodeName(path), kFolderFlags));
    return folder.get() >= 0 && privatise(folder.get());
}

} // namespace os
