#pragma once

#include <QString>

// The person's own folders, which need not exist.
namespace os {

QString desktopFolder();
/// The desktop as a folder of its own: where the desktop is the home folder itself, the home's "Desktop" folder.
QString ownDesktopFolder();
QString downloadsFolder();
QString documentsFolder();
/// Where all applications keep their data.
QString applicationDataFolder();

} // namespace os
