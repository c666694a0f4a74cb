#include "platform/cloud/events.h"
#include "programs/service/notifier.h"
#include "programs/service/service.h"
#include "programs/service/store/names.h"
#include "schema/results_types.h"

#include <QDir>

using namespace narv::drel;

namespace service {
namespace {

/// An empty history id, or "0", is the current version.
Task versionTask(Service& service, const Item& file, const std::string& historyId, const QString& localPath)
{
    Task task = downloadTask(file, localPath);
    if (!historyId.empty() && historyId != "0") {
        const qint64 number = QByteArray::fromStdString(historyId).toLongLong();
        const Version version = service.files.version(file, number > 0 ? number : -1);
        task.version = version.number;
        task.size = version.content.size;
    }
    return task;
}

Task exportTask(Service& service, const std::string& id, const std::string& historyId, const std::string& target,
                bool targetIsFolder)
{
    const Item item = itemById(service.files, id);
    const QString path = targetIsFolder ? existingPathFrom(target) + '/' + item.name : localPathFrom(target);
    return versionTask(service, item, historyId, path);
}

Task fetchTask(Service& service, const Item& item)
{
    return tracked(downloadTask(item, service.storage.cache.pathOf(item)));
}

/// The download that must be done before a file can be opened. Finished from the start when none is needed.
Task openingTask(Service& service, const std::string& fileId, const std::string& historyId)
{
    const Item file = service.files.file(itemById(service.files, fileId).id);
    Task task = versionTask(service, file, historyId, file.name);
    if (task.version == 0 || task.version == file.version) {
        task = fetchTask(service, file);
        if (service.storage.cache.isCurrent(file, task.localPath))
            task.status = TaskStatus::Finished;
        return task;
    }

    const QString folder = service.storage.versionsFolder + QStringLiteral("/%1/%2").arg(file.id).arg(task.version);
    if (!QDir().mkpath(folder))
        throw Failure::ofFile(folder);
    task.localPath = folder + '/' + file.name;
    return task;
}

void resolveCloudFile(Service& service, const cloud::Call& call)
{
    const Entries arg = call.entries();
    const Task task = openingTask(service, arg["fileId"].toStdString(), arg["historyId"].toStdString());
    const auto answer = [call](const std::optional<Task>& ended) {
        if (ended && ended->status == TaskStatus::Finished)
            call.reply({{"path", ended->localPath}});
        else if (ended && ended->status == TaskStatus::Error)
            fail(call, {ended->error, ended->message});
        else
            fail(call, {ErrorCode::Interrupted, Service::tr("The download was stopped.")});
    };
    if (task.status == TaskStatus::Finished)
        answer(task);
    else
        service.tasks.runNow(service.tasks.add(task), answer);
}

/// Its progress arrives as recent-file state messages, and so does the end of one that has nothing to download.
DownloadCloudFileResult downloadFileFromCloud(Service& service, const DownloadCloudFileArg& arg)
{
    DownloadCloudFileResult result;
    result.fileId = arg.fileid;
    if (cloud::entry(arg.extraParam, "bOnlyDownloadAction") == "true") {
        const Task task = deploymentDownload(service, service.files.file(itemById(service.files, arg.fileid).id));
        result.taskId = idText(service.tasks.add(task));
        return result;
    }
    if (const Task task = openingTask(service, arg.fileid, arg.historyid); task.status != TaskStatus::Finished)
        result.taskId = idText(service.tasks.add(task));
    else
        service.server.push(&KDrelEventObject::signal_notifyRecentFileStateChanged,
                            QVector{cacheState(service.records.item(service.files.file(task.itemId)))});
    return result;
}

void downloadItems(Service& service, const DownloadItemsArg& arg)
{
    QVector<Task> tasks;
    for (const auto* list : {&arg.subItems, &arg.subFolderItems, &arg.downloadAllItems}) {
        for (const CloudItem& item : *list)
            tasks << fetchTask(service, itemById(service.files, item.id));
    }
    service.tasks.add(tasks);
}

void downloadCloudFiles(Service& service, const DownloadCloudFilesArg& arg)
{
    QVector<Task> tasks;
    for (const std::string& id : arg.fileIdList)
        tasks << exportTask(service, id, arg.historyId, arg.downloadPath, arg.isDirPath);
    service.tasks.add(tasks);
}

DownloadCloudFilesExResult downloadCloudFilesEx(Service& service, const DownloadCloudFilesExArg& arg)
{
    QVector<Task> tasks;
    for (const DownloadFileInfo& file : arg.fileInfo)
        tasks << exportTask(service, file.fileId, file.historyId, file.downloadPath, file.isDirPath);
    DownloadCloudFilesExResult result;
    for (const qint64 id : service.tasks.add(tasks))
        result.taskIds.push_back(idText(id));
    return result;
}

void downloadDir(Service& service, const DownloadDirArg& arg)
{
    QVector<Task> tasks;
    for (const std::string& id : arg.fileIdList)
        tasks << exportTask(service, idText(folderById(service.files, arg.groupId, id).id), {}, arg.downloadPath, true);
    service.tasks.add(tasks);
}

/// Without a file or a folder to go to, a cached file goes to its own item and any other to the person's documents.
UploadFileResult uploadFileToCloud(Service& service, const UploadFileArg& arg)
{
    const QString path = existingPathFrom(arg.filePath);
    const bool hasTarget = !arg.groupId.empty() || !arg.parentId.empty();
    Task task;
    if (!arg.fileId.empty())
        task = updateTask(path, service.files.file(itemById(service.files, arg.fileId).id));
    else if (const auto copy = hasTarget ? std::nullopt : service.storage.copies.find(path))
        task = tracked(updateTask(path, service.files.file(copy->itemId)));
    else
        task = uploadTask(path, folderById(service.files, arg.groupId, arg.parentId), nameOf(path));
    task.keepLocal = arg.force || cloud::entry(arg.extraParam, "ignoreConflict") == "true";
    // The transfer that stopped at the conflict carries on as this upload.
    if (const auto open = task.keepLocal && !arg.appointTadkId.empty()
                              ? service.tasks.find(QByteArray::fromStdString(arg.appointTadkId).toLongLong())
                              : std::nullopt;
        open && open->localPath == path && open->error == ErrorCode::Conflict
        && service.tasks.apply(TaskAction::KeepLocal, open->id)) {
        UploadFileResult result;
        result.taskId = arg.appointTadkId;
        return result;
    }

    UploadFileResult result;
    result.taskId = idText(service.tasks.add(task));
    return result;
}

/// Stores what the client has copied into the folder's place in the cache.
void batchCopy(Service& service, const BatchCopyArg& arg)
{
    const Item folder = folderById(service.files, arg.groupId, arg.parentId);
    const bool inCache = existingPathFrom(arg.dirPath) == service.storage.cache.pathOf(folder);
    QVector<Task> tasks;
    for (const std::string& name : arg.params) {
        checkName(QString::fromStdString(name));
        tasks << uploadTask(existingPathFrom(arg.dirPath + '/' + name), folder, QString::fromStdString(name));
        tasks.last().tracked = inCache;
    }
    service.tasks.add(tasks);
}

void cancelTask(Service& service, const QStringList& arg)
{
    if (!service.tasks.apply(TaskAction::Cancel, arg.value(0).toLongLong()))
        throw Failure{ErrorCode::NotFound, Service::tr("The transfer has ended already.")};
}

} // namespace

void addTransferMethods(MethodTable& methods)
{
    methods.add("resolveCloudFile", resolveCloudFile);
    methods.add("downloadFileFromCloud", downloadFileFromCloud);
    methods.add("downloadItems", downloadItems);
    methods.add("downloadCloudFiles", downloadCloudFiles);
    methods.add("downloadCloudFilesEx", downloadCloudFilesEx);
    methods.add("downloadDir", downloadDir);
    methods.add("uploadFileToCloud", uploadFileToCloud);
    methods.add("batchCopy", batchCopy);
    methods.add("cancelTask", cancelTask);
}

} // namespace service
