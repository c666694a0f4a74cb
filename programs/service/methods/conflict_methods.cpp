#include "platform/cloud/codec.h"
#include "platform/os/local_file.h"
#include "platform/os/trash.h"
#include "programs/service/service.h"
#include "programs/service/store/names.h"
#include "schema/results_types.h"

#include <QDateTime>
#include <QDir>

using namespace narv::drel;

namespace service {
namespace {

/// The task that stopped at a conflict for the local copy at \a path.
std::optional<Task> conflictAt(Service& service, const QString& path)
{
    for (const TaskType type : {TaskType::Download, TaskType::Upload}) {
        const auto task = service.tasks.findOpen(type, path);
        if (task && task->status == TaskStatus::Error && task->error == ErrorCode::Conflict)
            return task;
    }
    return std::nullopt;
}

Failure malformed()
{
    return {ErrorCode::InvalidArgument, Service::tr("The request is malformed.")};
}

qint64 taskIdFrom(const Entries& arg)
{
    bool number = false;
    const qint64 id = arg.value("taskId").toLongLong(&number);
    if (!number || id <= 0)
        throw malformed();
    return id;
}

/// Both sides of a local copy: what the person has, and what the cloud has now.
GetConflictFileInfoResult getConflictFileInfo(Service& service, const GetConflictFileInfoArg& arg)
{
    const QString path = localPathFrom(arg.localFilePath);
    const auto copy = service.storage.copies.find(path);
    const Item file = service.files.file(copy ? copy->itemId : itemById(service.files, arg.fileId).id);
    const auto stamp = os::fileStamp(path);
    if (!stamp)
        throw Failure::ofFile(path);
    const Version current = service.files.version(file, file.version);

    GetConflictFileInfoResult result;
    result.fileId = idText(file.id);
    result.groupId = idText(file.groupId);
    result.virtualPath = service.files.pathOf(file).toStdString();
    result.lastCloudModifer = service.account.profile().name.toStdString();
    result.cloudVersionTime = current.created;
    result.cloudVersionSize = current.content.size;
    result.filePath = path.toStdString();
    result.localModifyTime = stamp->modifiedNs / 1'000'000'000;
    result.localVersionSize = stamp->size;
    if (const auto conflict = conflictAt(service, path))
        result.taskId = idText(conflict->id);
    return result;
}

/// Where a transfer stands, as the codes of TaskState tell it.
Entries getTaskState(Service& service, const Entries& arg)
{
    const auto task = service.tasks.find(taskIdFrom(arg));
    TaskState state = TaskState::Gone;
    if (task && task->status == TaskStatus::Finished)
        state = TaskState::Done;
    else if (task && task->status == TaskStatus::Error)
        state = TaskState::Failed;
    else if (task)
        state = TaskState::Running;
    const qint64 progress = !task ? 0 : task->size > 0 ? task->completeSize * 100 / task->size : 0;
    return {{"status", QString::number(static_cast<int>(state))},
            {"progress", QString::number(state == TaskState::Done ? 100 : progress)},
            {"uploadCode", QString::number(task ? static_cast<int>(task->error) : 0)},
            {"errorString", task ? task->message : QString()}};
}

/// A finished fetch of a version into the deployments folder.
Task deploymentTask(Service& service, qint64 id)
{
    const auto task = service.tasks.find(id);
    if (!task || task->type != TaskType::Download || !liesBelow(task->localPath, service.storage.deploymentsFolder))
        throw Failure{ErrorCode::NotFound, Service::tr("There is no version waiting to replace the local file.")};
    return *task;
}

void removeDeployment(Service& service, const Task& task)
{
    if (task.status != TaskStatus::Finished) {
        service.tasks.apply(TaskAction::Cancel, task.id);
        return;
    }
    QFile::remove(task.localPath);
    QDir().rmdir(folderOf(task.localPath));
    service.tasks.apply(TaskAction::Clear, task.id);
}

/// The fetched version takes the place of the local copy in one rename, and the conflict is settled. An edit that no
/// version holds goes to the trash first, so that nothing the person wrote is lost.
void deployVersion(Service& service, const Task& task)
{
    if (task.status != TaskStatus::Finished)
        throw Failure{ErrorCode::Failed, Service::tr("The cloud version has not been fetched yet.")};
    const Item file = service.files.file(task.itemId);
    const QString target = service.storage.cache.pathOf(file);
    const auto copy = service.storage.copies.find(target);
    if (os::fileStamp(target) && (!copy || copy->itemId != file.id || copy->isEdited()) && !os::moveToTrash(target))
        throw Failure::ofFile(target);
    if (!QDir().mkpath(folderOf(target)) || !os::renameReplacing(task.localPath, target))
        throw Failure::ofFile(target);
    if (!os::syncPaths({folderOf(target)}))
        throw Failure::notSynced();
    const auto stamp = os::fileStamp(target);
    service.storage.copies.record({target, file.id, task.version, stamp.value_or(os::FileStamp())});
    if (const auto conflict = conflictAt(service, target))
        service.tasks.apply(TaskAction::Cancel, conflict->id);
    QDir().rmdir(folderOf(task.localPath));
    service.tasks.apply(TaskAction::Clear, task.id);
}

/// "modify" puts a fetched version in the local copy's place; "delete" drops it.
void deployFileCache(Service& service, const Entries& arg)
{
    const Task task = deploymentTask(service, taskIdFrom(arg));
    const QString operation = arg.value("taskOperation");
    if (operation == "modify")
        deployVersion(service, task);
    else if (operation == "delete")
        removeDeployment(service, task);
    else
        throw malformed();
}

/// The cache follows the store by itself here: this only confirms that the file is still there to follow.
UpdateCloudItemByCacheTaskResult updateCloudItemByCacheTask(Service& service, const UpdateCloudItemByCacheTaskArg& arg)
{
    service.files.file(itemById(service.files, arg.fileId).id);
    return {};
}

} // namespace

/// Fetches the current version of a file into a folder of its own beside the others waiting to be deployed.
Task deploymentDownload(Service& service, const Item& file)
{
    const QString folder = service.storage.deploymentsFolder + '/' + QString::number(file.id) + '-'
                           + QString::number(QDateTime::currentMSecsSinceEpoch());
    if (!QDir().mkpath(folder))
        throw Failure::ofFile(folder);
    Task task = downloadTask(file, folder + '/' + file.name);
    task.version = file.version;
    return task;
}

void addConflictMethods(MethodTable& methods)
{
    methods.add("getConflictFileInfo", getConflictFileInfo);
    methods.add("getTaskState", getTaskState);
    methods.add("deployFileCache", deployFileCache);
    methods.add("updateCloudItemByCacheTask", updateCloudItemByCacheTask);
}

} // namespace service
