/*
 * Looks up the person's folders through QStandardPaths on each call, and creates none of them.
 */
#include "platform/os/known_folders.h"

#include <QDir>
#include <QStandardPaths>

namespace os {

QString desktopFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

QString ownDesktopFolder()
{
    const QString desktop = desktopFolder();
    const QString home = QDir::homePath();
    // Compared as QDir, so that a different spelling of the same folder still matches. With both
    // at /home/u, the result is /home/u/Desktop.
    return QDir(desktop) == QDir(home) ? home + "/Desktop" : desktop;
}

QString downloadsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
}

QString documentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString applicationDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

} // namespace os
