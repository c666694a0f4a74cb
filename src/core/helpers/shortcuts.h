#pragma once

#include <QString>

/// Narvbox's shortcuts on the desktop. Creating one replaces an older one of the same name.
namespace narvbox::NarvBoxHelper {

QString desktopShortcutPath();
bool desktopShortcutExists();
bool createDesktopShortcut();
/// Opens the shared folders. False for a name that is no plain file name.
bool createShareFolderDesktopShortcut(const QString& name);

/// The person's own copy of a shipped icon, which outlasts an update of the installation. It is made when missing.
QString shortcutIconFile(const QString& fileName);

/// Asks the team-office application to hide its icon for messages.
bool hideMessageTrayIcon();

} // namespace narvbox::NarvBoxHelper
