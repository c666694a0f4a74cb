#pragma once

#include <QStringList>

/// The suite's team-office application, which adds sync folders and stops their sync on the sync-folder pages' behalf.
namespace teamoffice {

/// Starts it through the compact launcher. False when there is no launcher or it does not start.
bool run(const QStringList& arguments);

/// Lets the person pick a folder to sync; \a callFrom says which page asks.
bool addSyncFolder(const QString& callFrom);
/// Stops the sync of a folder, which keeps its files.
bool cancelFolderSync(const QString& localPath);

} // namespace teamoffice
