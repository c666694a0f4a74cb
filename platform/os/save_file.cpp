/*
 * Replaces a file through QSaveFile, whose temporary file takes the target's name only at commit,
 * so each earlier return leaves the old file as it was.
 */
#include "platform/os/save_file.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <unistd.h>

namespace os {

bool saveFile(const QString& path, const QByteArray& contents, std::optional<QFileDevice::Permissions> permissions)
{
    const QString folder = QFileInfo(path).absolutePath();
    QSaveFile file(path);
    if (!QDir().mkpath(folder) || !file.open(QIODevice::WriteOnly))
        return false;
    if (permissions && !file.setPermissions(*permissions))
        return false;
    // QSaveFile::commit() syncs too, but does not report a failure to.
    if (file.write(contents) != contents.size() || !file.flush() || ::fdatasync(file.handle()) != 0 || !file.commit())
        return false;
    // The new file is already in place here, so a folder that cannot be synced does not make the
    // save a failure.
    syncFolder(folder);
    return true;
}

bool syncFolder(const QString& path)
{
    const int descriptor = ::open(QFile::encodeName(path), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    // Kept in a variable so that the descriptor is closed whether or not the sync worked.
    const bool synced = ::fsync(descriptor) == 0;
    ::close(descriptor);
    return synced;
}

} // namespace os
