#include "core/helpers/tamsel_instance.h"

#include "core/helpers/module_paths.h"
#include "core/ipc.h"
#include "platform/os/command_text.h"
#include "platform/os/named_lock.h"
#include "platform/runtime/plugin_manager.h"
#include "platform/runtime/process.h"
#include "platform/runtime/runtime.h"

#include <QDir>
#include <QFileInfo>

namespace CloudModuleHlp {
namespace {

const QString kAlias = QStringLiteral("tamsel");

QString findAddon()
{
    const QString library = qzr::getLibFileName(kAlias);
    const QString beside = QDir(narvbox::NarvBoxHelper::moduleDirPath() + "/../" + kAlias).absoluteFilePath(library);
    if (QFileInfo::exists(beside))
        return QDir::toNativeSeparators(QDir::cleanPath(beside));
    if (const QString folder = KPluginManager::instance()->getPluginPath(kAlias); !folder.isEmpty())
        return QDir(folder).absoluteFilePath(library);
    const QString resources = qzr::dirs::resources();
    const QString shipped = resources + QString("/addons/%1/%2").arg(kAlias, library);
    return !resources.isEmpty() && QFile::exists(shipped) ? shipped : QString();
}

} // namespace

QString tamselAddonPath()
{
    static QString path;
    if (path.isEmpty())
        path = findAddon();
    return path;
}

bool launchOrActivateTamselInstance(const QString& command, const QString& source)
{
    const QString path = tamselAddonPath();
    if (path.isEmpty() || !QFileInfo::exists(path))
        return false;
    os::NamedLock instance("__#_TAMSEL_APP_INSTANCE_KEY_#__");
    if (instance.tryAcquire() != os::NamedLock::Result::Acquired)
        return sendToTamselInstance(command);

    QStringList arguments{"Run", "/InstanceId=tamsel", path};
    arguments << os::splitCommandText(command);
    if (!source.isEmpty())
        arguments << "/from:" + source;
    // The instance takes the lock itself once it runs.
    instance.release();
    return zoreroz::startProcess(qzr::dirs::launchExePath(), arguments);
}

bool sendToTamselInstance(const QString& command, const QString& reply)
{
    if (command.isEmpty())
        return false;
    const GetHostInterfaceFunction getHostInterface = qzr::hostInterfaceExport();
    HostInterface* host = nullptr;
    if (getHostInterface)
        getHostInterface(&host);
    return NarvBoxIpc::send(host, kAlias, "tamsel_active_window" + NarvBoxIpc::kSeparator + command, reply);
}

} // namespace CloudModuleHlp
