#include "features/folders/team_office.h"

#include "platform/runtime/process.h"
#include "platform/runtime/runtime.h"

#include <QFileInfo>

namespace teamoffice {

bool run(const QStringList& arguments)
{
    const QString launcher = qzr::dirs::compactLaunchExePath();
    return QFileInfo::exists(launcher) && qzr::ksafe::KProcess::StartDetach(launcher, arguments);
}

bool addSyncFolder(const QString& callFrom)
{
    return run({"/tessary", "/addsyncfolderfromnarvbox", callFrom});
}

bool cancelFolderSync(const QString& localPath)
{
    // The path is one argument whatever it holds.
    return run({"/tessary", "/cancelfoldersync", "/appname=narvbox", "/from=from_narvbox", "/folderpath=" + localPath});
}

} // namespace teamoffice
