#include "platform/os/desktop.h"
#include "platform/runtime/background.h"
#include "programs/service/service.h"
#include "schema/drel_types.h"
#include "schema/results_types.h"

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

/// The cloud drive's folder on this computer, in the file manager. The answer waits a moment off the answering thread,
/// for the desktop's opener to say that it has no program for folders, so that the caller can tell the person.
void openVirtualCloudDisk(Service& service, const cloud::Call& call)
{
    const QString root = service.storage.cache.root();
    if (!QDir().mkpath(root))
        return fail(call, Failure::ofFile(root));
    qzr::runInBackground(
        &service, [root] { return os::openPath(root, os::Opener::Watch); },
        [call, root](bool opened) {
            if (opened)
                call.reply();
            else
                fail(call, {ErrorCode::Failed, Service::tr("No file manager could show the folder %1.").arg(root)});
        });
}

QString tabOf(const QStringList& arg)
{
    if (arg.value(0).isEmpty())
        throw Failure{ErrorCode::InvalidArgument, Service::tr("The request names no tab.")};
    return arg.value(0);
}

/// Whether the tab, such as "SyncFolder", has news that the person has not looked at.
Entries getTabNotifyingState(Service& service, const QStringList& arg)
{
    return {{"ResultCode", "0"}, {"state", service.marks.has(tabOf(arg)) ? "true" : "false"}};
}

Entries clearTabNotifyingState(Service& service, const QStringList& arg)
{
    service.marks.clear(tabOf(arg));
    return {{"ResultCode", "0"}};
}

} // namespace

void addHomeMethods(MethodTable& methods)
{
    methods.add("getOnlieDevicesInfo", getOnlieDevicesInfo);
    methods.add("openVirtualCloudDisk", openVirtualCloudDisk);
    // The sync assistant's name for the same.
    methods.add("openVirtualCloudDiskRootPath", openVirtualCloudDisk);
    // The drive of an account and company: this desktop has the one folder of the cloud drive.
    methods.add("openDriveCloudDisk", openVirtualCloudDisk);
    methods.add("getTabNotifyingState", getTabNotifyingState);
    methods.add("clearTabNotifyingState", clearTabNotifyingState);
}

} // namespace service
