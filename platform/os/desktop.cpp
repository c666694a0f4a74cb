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
bool startOpener(const QString& target)
{
    if (const QString opener = QStandardPaths::findExecutable("xdg-open"); !opener.isEmpty())
        return startDetached(opener, {target});
    const QString gio = QStandardPaths::findExecutable("gio");
    return !gio.isEmpty() && startDetached(gio, {"open", target});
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

bool openPath(const QString& path)
{
    const QFileInfo target(path);
    return target.exists() && startOpener(target.absoluteFilePath());
}

bool openUrl(const QUrl& url)
{
    return url.isValid() && !url.isRelative() && startOpener(url.toString(QUrl::FullyEncoded));
}

bool revealInFileManager(const QString& path)
{
    const QFileInfo target(QDir::cleanPath(path));
    return target.exists() && (askFileManagerToShow(target.absoluteFilePath()) || openPath(target.absolutePath()));
}

} // namespace os
