#pragma once

#include <QStringList>

namespace os {

/// A shortcut that starts a program. Its members may hold any text.
struct DesktopEntry
{
    QString name;
    QString program;
    QStringList arguments;
    QString workingDir;
    QString iconPath;
};

/// The file of the shortcut called \a name on the desktop. Empty for a name that is empty or holds a separator, ".."
/// or a control character.
QString desktopEntryPath(const QString& name);
/// The file of the entry called \a name that the desktop starts when the person logs in, in the user's autostart
/// folder of the freedesktop rule; empty by the same rule as above.
QString autostartEntryPath(const QString& name);

/// Creates or replaces the shortcut at \a path, marked executable as desktops require. Desktops pass over it once its
/// program is gone.
[[nodiscard]] bool writeDesktopEntry(const QString& path, const DesktopEntry& entry);

} // namespace os
