#include "core/helpers/shortcuts.h"

#include "core/helpers/module_paths.h"
#include "platform/os/desktop_entry.h"
#include "platform/os/paths.h"
#include "platform/runtime/process.h"
#include "platform/runtime/runtime.h"

#include <QDir>
#include <QFileInfo>

namespace narvbox::NarvBoxHelper {
namespace {

/// The product's name in the person's language, as the shortcut's file name and its name on the desktop.
QString shortcutName()
{
    return QObject::tr("NARV office assist");
}

bool createShortcut(const QString& name, const QStringList& switches, const QString& iconFile)
{
    const QString path = os::desktopEntryPath(name);
    const QString launcher = qzr::dirs::compactLaunchExePath();
    if (path.isEmpty() || !qzr::ksafe::KProcess::checkApplicationSafe(launcher))
        return false;
    return os::writeDesktopEntry(path, {.name = name,
                                        .program = launcher,
                                        .arguments = QStringList{"/tessary", "autologin", "/narvbox"} + switches,
                                        .workingDir = QFileInfo(launcher).absolutePath(),
                                        .iconPath = shortcutIconFile(iconFile)});
}

} // namespace

QString desktopShortcutPath()
{
    return os::desktopEntryPath(shortcutName());
}

bool desktopShortcutExists()
{
    return QFileInfo::exists(desktopShortcutPath());
}

bool createDesktopShortcut()
{
    return createShortcut(shortcutName(), {"/from=desktop"}, "narv_cloud_logo.svg");
}

bool createShareFolderDesktopShortcut(const QString& name)
{
    return createShortcut(name, {"/options=sharefolder", "/from=desktop"}, "sharefolder.svg");
}

QString shortcutIconFile(const QString& fileName)
{
    // Narvbox's own folder, which goes when Narvbox's data goes.
    const QString folder = os::paths::dataDir() + "/shortcut-icons/";
    QDir().mkpath(folder);
    // This leaves an existing copy alone.
    QFile::copy(muiDirPath() + "default/icons/" + fileName, folder + fileName);
    return folder + fileName;
}

bool hideMessageTrayIcon()
{
    return zoreroz::startProcess(qzr::dirs::launchExePath(), {"/tessary", "/hidemessagetrayicon"});
}

} // namespace narvbox::NarvBoxHelper
