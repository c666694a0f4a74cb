/*
 * Builds the paths and the text of desktop entries. Names pass isEntryName() before they become
 * part of a path; a refused one yields an empty path, for which writeDesktopEntry() returns false.
 * Arguments are quoted twice over: first for the command line, then, with the other fields, for
 * the value's line in the file.
 */
#include "platform/os/desktop_entry.h"

#include "platform/os/known_folders.h"
#include "platform/os/save_file.h"

#include <QDir>
#include <QRegularExpression>

namespace os {
namespace {

QString escapedValue(QString value)
{
    // Backslashes go first, or those that the other replacements add would be doubled.
    value.replace('\\', "\\\\").replace('\n', "\\n").replace('\r', "\\r").replace('\t', "\\t");
    return value.startsWith(' ') ? "\\s" + value.mid(1) : value;
}

/// The command's own quoting, which lies inside that of escapedValue().
QString quotedArgument(QString argument)
{
    static const QRegularExpression plain(R"(\A[A-Za-z0-9_/=:.,+-]+\z)");
    static const QRegularExpression special(R"((["`$\\]))");
    if (plain.match(argument).hasMatch())
        return argument;
    // The argument a$b becomes "a\$b" here and "a\\$b" in the file. A percent sign is doubled
    // because Exec reads a single one as the start of a field code.
    return '"' + argument.replace(special, "\\\\1").replace('%', "%%") + '"';
}

bool isEntryName(const QString& name)
{
    static const QRegularExpression refused(R"([/\\\p{Cc}]|\.\.)");
    return !name.isEmpty() && !name.contains(refused);
}

} // namespace

QString desktopEntryPath(const QString& name)
{
    return isEntryName(name) ? desktopFolder() + '/' + name + ".desktop" : QString();
}

QString autostartEntryPath(const QString& name)
{
    if (!isEntryName(name))
        return {};
    // Where the desktops look: $XDG_CONFIG_HOME/autostart, and ~/.config/autostart when that is unset or relative.
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!QDir::isAbsolutePath(base))
        base = QDir::home().filePath(".config");
    return QDir::cleanPath(base) + "/autostart/" + name + ".desktop";
}

bool writeDesktopEntry(const QString& path, const DesktopEntry& entry)
{
    if (path.isEmpty() || entry.program.isEmpty())
        return false;
    QStringList command{quotedArgument(entry.program)};
    for (const QString& argument : entry.arguments)
        command.append(quotedArgument(argument));

    // Desktops hide an entry whose program is gone, as once it is uninstalled.
    const std::pair<QString, QString> fields[] = {
        {"Type", "Application"},    {"Name", entry.name},     {"Exec", command.join(' ')}, {"TryExec", entry.program},
        {"Path", entry.workingDir}, {"Icon", entry.iconPath}, {"Terminal", "false"}};
    QString text = "[Desktop Entry]\n";
    for (const auto& [key, value] : fields) {
        // An empty field is left out together with its key.
        if (!value.isEmpty())
            text += key + '=' + escapedValue(value) + '\n';
    }
    return saveFile(path, text.toUtf8(),
                    QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ReadOther);
}

} // namespace os
