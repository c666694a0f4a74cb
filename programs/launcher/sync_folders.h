#pragma once

#include "programs/launcher/outcome.h"

#include <QStringList>

namespace launcher {

/// "/addsyncfolderfromnarvbox [caller]": asks the person for a folder, and has the service sync it.
Outcome addSyncFolder(const QStringList& arguments);
/// "/cancelfoldersync /folderpath=<path> [/appname=<name>] [/from=<caller>]": the service stops syncing the folder,
/// and deletes nothing.
Outcome cancelFolderSync(const QStringList& arguments);

} // namespace launcher
