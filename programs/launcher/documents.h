#pragma once

#include "programs/launcher/outcome.h"

namespace launcher {

/// Opens a file in the desktop's program for it. A file that is itself a program is only shown in its folder.
Outcome openLocalDocument(const QString& path);

/// The same for the service's cached copy of a cloud file. An empty \a historyId means the current version.
Outcome openCloudDocument(const QString& fileId, const QString& groupId, const QString& historyId);

} // namespace launcher
