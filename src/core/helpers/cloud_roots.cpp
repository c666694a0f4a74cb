#include "core/helpers/cloud_roots.h"

#include "core/core_base.h"
#include "platform/runtime/product.h"

#include <QDir>

#include <algorithm>

namespace narvbox::NarvBoxHelper {
namespace {

QString withClosingSlash(const QString& path)
{
    const QString clean = QDir::cleanPath(path);
    return clean.endsWith('/') ? clean : clean + '/';
}

bool isBelow(const QString& path, const QString& root)
{
    const QString clean = path.endsWith('/') ? withClosingSlash(path) : QDir::cleanPath(path);
    return !root.isEmpty() && clean.startsWith(withClosingSlash(root));
}

} // namespace

bool isPathUnderCloudRoot(const QString& path)
{
    return isBelow(path, loginInfo().cloudFileRoot) || isPathUnderDriveRoots(path);
}

bool isPathUnderDriveRoots(const QString& path)
{
    const KDrelIpcLoginCache login = loginInfo();
    const QStringList roots = qzr::product::isWin10NarvDriveModeOn() ? login.driveRoots : QStringList{login.localRoot};
    return std::any_of(roots.begin(), roots.end(), [&](const QString& root) { return isBelow(path, root); });
}

bool isPathInSecretFolder(const QString& path)
{
    const KDrelIpcLoginCache login = loginInfo();
    const bool severalRoots = qzr::product::isWin10NarvDriveModeOn() && !login.driveRoots.isEmpty();
    const QString root = severalRoots ? login.driveRoots.last() : login.localRoot;
    // The closing letters are part of the folder's name on disk.
    return !root.isEmpty() && isBelow(path + '/', root + '/' + QObject::tr("Secret Folder") + "6Z2T5LuU");
}

QString cacheFolder()
{
    QString folder = QDir::fromNativeSeparators(loginInfo().localRoot);
    if (qzr::product::isWin10NarvDriveModeOn() && folder.lastIndexOf('/') > 0)
        folder.truncate(folder.lastIndexOf('/'));
    return folder;
}

} // namespace narvbox::NarvBoxHelper
