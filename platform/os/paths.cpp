#include "platform/os/paths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace os::paths {
namespace {

constexpr int kSocketPathLimit = 107;

QString absolutePathFrom(const char* variable)
{
    const QString path = qEnvironmentVariable(variable);
    return QDir::isAbsolutePath(path) ? QDir::cleanPath(path) : QString();
}

QString userDir(const char* variable, const char* belowHome)
{
    QString base = absolutePathFrom(variable);
    if (base.isEmpty())
        base = QDir::home().filePath(belowHome);
    const QString path = base + "/narvbox";
    if (!QFileInfo::exists(path)) {
        QDir().mkpath(base);
        ::mkdir(QFile::encodeName(path), S_IRWXU);
    }
    return path;
}

/// False when the name is taken by a link, or by a folder of another user.
bool makePrivateDir(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    ::mkdir(name, S_IRWXU);
    struct stat status = {};
    if (::lstat(name, &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::geteuid())
        return false;
    return (status.st_mode & (S_IRWXG | S_IRWXO)) == 0 || ::chmod(name, S_IRWXU) == 0;
}

} // namespace

QString frameworksDir()
{
    static const QString dir = [] {
        Dl_info library = {};
        ::dladdr(reinterpret_cast<void*>(&absolutePathFrom), &library);
        return QFileInfo(QFile::decodeName(library.dli_fname)).canonicalPath();
    }();
    return dir;
}

QString moduleDir()
{
    return frameworksDir() + "/addons/narvbox";
}

QString program(const QString& name)
{
    return QDir::cleanPath(frameworksDir() + "/../../bin/" + name);
}

QString configDir()
{
    return userDir("XDG_CONFIG_HOME", ".config");
}

QString dataDir()
{
    return userDir("XDG_DATA_HOME", ".local/share");
}

QString stateDir()
{
    return userDir("XDG_STATE_HOME", ".local/state");
}

QString cacheDir()
{
    return userDir("XDG_CACHE_HOME", ".cache");
}

QString runtimeDir()
{
    const QString base = absolutePathFrom("XDG_RUNTIME_DIR");
    if (!base.isEmpty() && makePrivateDir(base + "/narvbox"))
        return base + "/narvbox";
    const QString fallback = stateDir() + "/run";
    return makePrivateDir(fallback) ? fallback : QString();
}

QString runtimeFile(const QString& name)
{
    const QString dir = runtimeDir();
    if (dir.isEmpty())
        return {};
    QByteArray file = QUrl::toPercentEncoding(name, "#");
    if (file.isEmpty() || file.startsWith('.') || QFile::encodeName(dir).size() + 1 + file.size() > kSocketPathLimit)
        file = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha256).toHex().left(20);
    return dir + '/' + QLatin1String(file);
}

} // namespace os::paths
