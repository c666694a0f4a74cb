#pragma once

#include <QString>

/// Where Narvbox is installed and where it keeps a person's state. All paths are absolute, without a closing slash.
namespace os::paths {

/// The folder of the platform libraries.
QString frameworksDir();
/// The folder of libnarvbox.so, with its skin, translations and pages.
QString moduleDir();
/// One of our programs, such as "narvbox-service".
QString program(const QString& name);

// Narvbox's own folders under the XDG base folders. Each is made when asked for, open to this user only.
QString configDir();
QString dataDir();
QString stateDir();
QString cacheDir();

/// The folder of sockets and locks. Empty when there is none that only this user can enter.
QString runtimeDir();
/// The socket or lock file for \a name, which may be any text: it cannot leave the runtime folder, and a long one is
/// shortened to fit a socket address. Empty without a runtime folder.
QString runtimeFile(const QString& name);

} // namespace os::paths
