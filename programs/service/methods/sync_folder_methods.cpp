#include "platform/cloud/events.h"
#include "programs/service/service.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace service {
namespace {

QString jsonText(const QJsonValue& value)
{
    const QJsonDocument document = value.isArray() ? QJsonDocument(value.toArray()) : QJsonDocument(value.toObject());
    return QString::fromUtf8(document.toJson(QJsonDocument::Compact));
}

/// By the cloud folder's id or, without one, by the local path.
/// By "fileId", else by its path: "localPath", or "folderPath" as the sync assistant names it.
SyncFolder namedFolder(Service& service, const Entries& arg)
{
    const QString fileId = arg.value("fileId");
    const QString path = arg.contains("localPath") ? arg.value("localPath") : arg.value("folderPath");
    const auto folder = fileId.isEmpty() ? service.syncFolders.findAt(localPathFrom(path.toStdString()))
                                         : service.syncFolders.find(fileId.toLongLong());
    if (!folder)
        throw Failure{ErrorCode::NotFound, Service::tr("This folder is not synced.")};
    return *folder;
}

/// Folders that sync go to the first list, those that cannot be read to the last. Folders that are synced only
/// from other computers, of which a local service knows none, would go between. With "forceUpdate" every folder is
/// looked at again; with "checkAndShowUnsyncFolders" every client's lists of sync folders are told to show them anew,
/// those that do not sync among them; with "noDataReply" the answer holds no lists.
Entries getSyncFolderList(Service& service, const Entries& arg)
{
    if (arg.value("forceUpdate") == "true")
        service.syncFolders.lookAgain();
    if (arg.value("checkAndShowUnsyncFolders") == "true")
        service.server.push(&KDrelEventObject::signal_notifyActionsMapDefault, {{"type", "notifySyncFolderChanged"}});
    if (arg.value("noDataReply") == "true")
        return {};

    QJsonArray syncing;
    QJsonArray dissociated;
    for (const SyncFolder& folder : service.syncFolders.all()) {
        const bool failed = service.syncFolders.state(folder) == SyncFolders::State::Failed;
        (failed ? dissociated : syncing).append(service.syncFolders.describe(folder));
    }
    return {{"localSyncFolderList", jsonText(syncing)},
            {"cloudSyncFolderList", jsonText(QJsonArray())},
            {"dissociateSyncFolderList", jsonText(dissociated)}};
}

/// All sync folders are the person's own and on this computer. Those whose local folder is gone count as deleted too.
Entries getSyncFolderCount(Service& service, const Entries& arg)
{
    const auto& folders = service.syncFolders.all();
    const auto missing = std::count_if(folders.cbegin(), folders.cend(), [&](const SyncFolder& folder) {
        return service.syncFolders.state(folder) == SyncFolders::State::Failed;
    });
    return {{"callFrom", arg.value("callFrom")},
            {"localSyncFolderCount", QString::number(folders.size())},
            {"localSyncFolderDeletedCount", QString::number(missing)},
            {"cloudSyncFolderCount", "0"},
            {"companySyncFolderCount", "0"},
            {"companyCloudSyncFolderCount", "0"}};
}

/// Every sync folder, as getSyncFolderDetailInfo describes it.
Entries getSyncFolderBaseInfo(Service& service, const Entries&)
{
    QJsonArray folders;
    for (const SyncFolder& folder : service.syncFolders.all())
        folders.append(service.syncFolders.describe(folder));
    return {{"data", jsonText(folders)}};
}

Entries getSyncFolderDetailInfo(Service& service, const Entries& arg)
{
    return {{"detailInfo", jsonText(service.syncFolders.describe(namedFolder(service, arg)))}};
}

Entries getLastChangeFolderInfo(Service& service, const Entries&)
{
    if (service.syncFolders.all().isEmpty())
        return {};
    const QJsonObject folder = service.syncFolders.describe(service.syncFolders.all().last());
    return {{"id", folder.value("id").toString()}, {"localPath", folder.value("localPath").toString()}};
}

Entries addSyncFolder(Service& service, const Entries& arg)
{
    // The settings pages name the folder "folderPath".
    const QString path = arg.contains("localPath") ? arg.value("localPath") : arg.value("folderPath");
    const SyncFolder folder = service.syncFolders.add(localPathFrom(path.toStdString()));
    Entries reply{{"callFrom", arg.value("callFrom")}};
    const QJsonObject described = service.syncFolders.describe(folder);
    for (auto entry = described.begin(); entry != described.end(); ++entry)
        reply.insert(entry.key(), entry->isString() ? entry->toString() : QString::number(entry->toInt()));
    return reply;
}

Entries cancelSyncFolder(Service& service, const Entries& arg)
{
    const SyncFolder folder = namedFolder(service, arg);
    service.syncFolders.cancel(folder);
    return {{"callFrom", arg.value("callFrom")}, {"cancelPath", folder.localPath}};
}

/// The actions are those of a task: cancelling stops the sync, retrying looks again and retries what failed.
Entries doSyncFolderAction(Service& service, const Entries& arg)
{
    const SyncFolder folder = namedFolder(service, arg);
    const QString action = arg.value("action");
    switch (static_cast<TaskAction>(action.toInt())) {
    case TaskAction::Cancel:
        service.syncFolders.cancel(folder);
        break;
    case TaskAction::Retry:
        service.syncFolders.retry(folder);
        break;
    default:
        throw Failure{ErrorCode::InvalidArgument, Service::tr("A sync folder cannot do this.")};
    }
    return {{"code", "0"}, {"action", action}};
}

/// [local path, id of the cloud folder]: the cloud folder in the cloud drive.
void openCloudFolder(Service& service, const QStringList& arg)
{
    showInCloudDrive(service, itemById(service.files, arg.value(1).toStdString()));
}

/// [id of the cloud folder, group id]: the folder syncs no more, as with cancelSyncFolder. Nothing is deleted.
void removeCloudFolder(Service& service, const QStringList& arg)
{
    const auto folder = service.syncFolders.find(arg.value(0).toLongLong());
    if (!folder)
        throw Failure{ErrorCode::NotFound, Service::tr("This folder is not synced.")};
    service.syncFolders.cancel(*folder);
}

} // namespace

void addSyncFolderMethods(MethodTable& methods)
{
    methods.add("openCloudFolder", openCloudFolder);
    methods.add("removeCloudFolder", removeCloudFolder);
    methods.add("getSyncFolderList", getSyncFolderList);
    methods.add("getSyncFolderCount", getSyncFolderCount);
    methods.add("getSyncFolderBaseInfo", getSyncFolderBaseInfo);
    methods.add("getSyncFolderDetailInfo", getSyncFolderDetailInfo);
    methods.add("getLastChangeFolderInfo", getLastChangeFolderInfo);
    methods.add("addSyncFolder", addSyncFolder);
    methods.add("cancelSyncFolder", cancelSyncFolder);
    methods.add("doSyncFolderAction", doSyncFolderAction);
}

} // namespace service
