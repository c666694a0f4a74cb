#pragma once

#include <QtGlobal>

namespace os {

/// Hands the heap's free pages back to the system, which a long-lived process does after its windows have gone.
void releaseFreeMemory();

/// Lets go of the pages of code and read-only data of the libraries that the process has mapped, as a program that
/// waits unseen does: the system keeps them among its cached files, reclaims them first when memory runs short, and
/// maps them again, without reading the disk while they are cached, as the code runs again. Pages that the process
/// changed, such as relocated data, stay as they are. Returns the bytes that it let go of.
qint64 releaseMappedLibraries();

} // namespace os
