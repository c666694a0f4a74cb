#include "platform/os/desktop.h"
#include "programs/service/service.h"
#include "schema/drel_types.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSysInfo>

namespace service {
namespace {

/// Only this computer is signed in to the local account.
Entries getOnlieDevicesInfo(Service&, const Entries&)
{
    const QJsonObject computer{{"client-type", "pc"}, {"account-devicename", QSysInfo::machineHostName()}};
    const QJsonObject response{{"info", "ok"}, {"devices", QJsonArray{computer}}};
    return {{"response", QJsonDocument(response).toJson(QJsonDocument::Compact)}};
}

/// The cloud drive's folder on this computer, in the file manager.
void openVirtualCloudDisk(Service& service, const narv::drel::OpenVirtualCloudDiskArg&)
{
    const QString root = service.storage.cache.root();
    if (!QDir().mkpath(root))
        throw Failure::ofFile(root);
    if (!os::openPath(root))
        throw Failure{ErrorCode::Failed, Service::tr("No file manager could show the folder %1.").arg(root)};
}

} // namespace

void addHomeMethods(MethodTable& methods)
{
    methods.add("getOnlieDevicesInfo", getOnlieDevicesInfo);
    methods.add("openVirtualCloudDisk", openVirtualCloudDisk);
}

} // namespace service
