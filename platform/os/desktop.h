#pragma once

#include <QString>

class QUrl;

// Handing things to the desktop. True means that the desktop took the request; what it then shows is its own affair.
namespace os {

/// Watch blocks for a moment, to learn that the desktop has no program for the thing; see startAndWatch().
enum class Opener { Forget, Watch };

/// Whether a desktop may be given \a path to open: an existing folder, or a file that this user can read and that
/// would not be run (runsWhenOpened()). Devices, pipes and sockets are none.
bool isOpenable(const QString& path);

/// Opens an existing file or folder in the program that the desktop has for it; false for anything that isOpenable()
/// refuses, which the desktop is not given.
bool openPath(const QString& path, Opener opener = Opener::Forget);

/// Opens an address in the program that the desktop has for its scheme. The caller decides which schemes are safe.
bool openUrl(const QUrl& url, Opener opener = Opener::Forget);

/// Shows the folder of an existing file or folder, with that item marked where the file manager can do so.
bool revealInFileManager(const QString& path, Opener opener = Opener::Forget);

} // namespace os
