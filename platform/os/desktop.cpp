#include "platform/os/desktop.h"

#include "platform/os/programs.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

namespace os {
namespace {

constexpr int kFileManagerPatienceMs = 300;

/// \a target is an absolute path or has a scheme, so no opener can take it for an option.
bool startOpener(const QString& target, Opener opener)
{
    QString program = QStandardPaths::findExecutable("xdg-open");
    QStringList arguments = {target};
    if (program.isEmpty()) {
        program = QStandardPaths::findExecutable("gio");
        arguments.prepend("open");
    }
    if (program.isEmpty())
        return false;
    return opener == Opener::Watch ? startAndWatch(program, arguments) : startDetached(program, arguments);
}

bool askFileManagerToShow(const QString& path)
{
    // Without an address, connecting would start a bus that no file manager is on.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall("org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
                                                       "org.freedesktop.FileManager1", "ShowItems");
    call << QStringList{QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded)} << QString();
    const QDBusError error(QDBusConnection::sessionBus().call(call, QDBus::Block, kFileManagerPatienceMs));
    // A missing file manager is reported at once. One that is silent is still starting.
    return !error.isValid() || error.type() == QDBusError::NoReply;
}

} // namespace

bool isOpenable(const QString& path)
{
    const QFileInfo target(path);
    if (target.isDir())
        return true;
    return target.isFile() && target.isReadable() && !runsWhenOpened(target.absoluteFilePath());
}

bool openPath(const QString& path, Opener opener)
{
    const QFileInfo target(path);
    return isOpenable(path) && startOpener(target.absoluteFilePath(), opener);
}

bool openUrl(const QUrl& url, Opener opener)
{
    return url.isValid() && !url.isRelative() && startOpener(url.toString(QUrl::FullyEncoded), opener);
}

bool revealInFileManager(const QString& path, Opener opener)
{
    const QFileInfo target(QDir::cleanPath(path));
    return target.exists()
           && (askFileManagerToShow(target.absoluteFilePath()) || openPath(target.absolutePath(), opener));
}

} // namespace os
