#pragma once

class QString;

/// Whether a local path lies in the signed-in account's cloud folders, and where they are. All are false while nobody
/// is signed in.
namespace narvbox::NarvBoxHelper {

/// Below the folder of the cloud files, or below a root of the cloud drive.
bool isPathUnderCloudRoot(const QString& path);
bool isPathUnderDriveRoots(const QString& path);
/// The private folder itself, or something in it.
bool isPathInSecretFolder(const QString& path);
/// The folder on this computer that holds the cloud files, as every window names it: the local root, or with the
/// drive's several roots the folder that holds them. Empty while nobody is signed in.
QString cacheFolder();

} // namespace narvbox::NarvBoxHelper
