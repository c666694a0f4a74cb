#include "platform/runtime/runtime.h"

#include "platform/os/paths.h"
#include "platform/runtime/detail/deferred_flush.h"
#include "platform/runtime/product.h"
#include "platform/runtime/registry.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>

#include <cerrno>

namespace qzr {
namespace {

struct Identity
{
    QString organization = "Corvell";
    QString product = "Zedaze";
    QString version = "6.0";
    QString application = QFile::decodeName(program_invocation_short_name);
};

QBasicMutex identityMutex;

Identity& identity()
{
    static auto* const instance = new Identity;
    return *instance;
}

QString identityPart(QString Identity::*part)
{
    const QMutexLocker lock(&identityMutex);
    return identity().*part;
}

} // namespace

bool init(const QString& organization, const QString& product, const QString& version, const QString& application)
{
    if (organization.isEmpty() || product.isEmpty() || version.isEmpty() || application.isEmpty())
        return false;
    const QMutexLocker lock(&identityMutex);
    identity() = {organization, product, version, application};
    return true;
}

void clear()
{
    // The settings go first, since writing them may add to the log.
    RegistryKey::flush();
    detail::DeferredFlush::flushAll();
}

QString organization()
{
    return identityPart(&Identity::organization);
}

QString productName()
{
    return identityPart(&Identity::product);
}

QString productVersion()
{
    return identityPart(&Identity::version);
}

QString applicationName()
{
    return identityPart(&Identity::application);
}

QString getLibFileName(const QString& baseName)
{
    return "lib" + baseName + ".so";
}

} // namespace qzr

namespace qzr::dirs {

QString app()
{
    return os::paths::program({});
}

QString frameworks(const QString& name)
{
    return QDir::cleanPath(os::paths::frameworksDir() + '/' + name);
}

QString resources(const QString& name)
{
    return frameworks(name);
}

QString officeInstallRoot()
{
    return QFileInfo(app()).path();
}

QString localCorvellHome()
{
    return os::paths::dataDir();
}

QString officeHome()
{
    return localCorvellHome() + "/office";
}

QString launchExePath()
{
    const QString configured = kcmc::value("Programs", "Launcher");
    return configured.isEmpty() ? os::paths::program("narvbox-launcher") : configured;
}

QString compactLaunchExePath()
{
    return launchExePath();
}

QString launchPath()
{
    return QFileInfo(launchExePath()).path();
}

} // namespace qzr::dirs
