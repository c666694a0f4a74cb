#include "platform/cloud/codec.h"
#include "platform/os/local_file.h"
#include "platform/os/trash.h"
#include "platform/runtime/background.h"
#include "programs/service/service.h"
#include "programs/service/store/names.h"
#include "programs/service/tasks/staged_file.h"
#include "schema/results_types.h"

#include <QDateTime>
#include <QDir>

#include <variant>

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

/// Where a fetched version that lies on another disk than its local copy is copied before it takes the copy's place.
QString copyBeside(const Task& task, const QString& target)
{
    return folderOf(target) + '/' + stagingName(task.id);
}

void removeDeployment(Service& service, const Task& task)
{
    if (task.status != TaskStatus::Finished) {
        service.tasks.apply(TaskAction::Cancel, task.id);
        return;
    }
    QFile::remove(task.localPath);
    QDir().rmdir(folderOf(task.localPath));
    QFile::remove(copyBeside(task, service.storage.cache.pathOf(service.files.file(task.itemId))));
    service.tasks.apply(TaskAction::Clear, task.id);
}

/// The fetched version takes the place of the local copy in one rename, \a rename, and the conflict is settled. An edit
/// that no version holds is kept in the trash first, under a second name or as a copy, so that the local copy's name
/// holds either the edit or the whole version at every moment. Asked for a \a backup, the service keeps the file that
/// is replaced, edited or not, and moves it from the trash to that name once the version is in its place: the backup
/// is then the replaced file itself, bytes of its own that nothing writes through the local copy's name, and it costs
/// no copy. Where that move cannot be made, the file stays in the trash. Returns where the replaced file lies when a
/// backup was asked for. A failure leaves the local copy as it was.
QString putInPlace(Service& service, const Task& task, const QString& target, const QString& backup,
                   const std::function<void()>& rename)
{
    const Item file = service.files.file(task.itemId);
    const auto copy = service.storage.copies.find(target);
    const bool exists = os::fileStamp(target).has_value();
    const bool edited = exists && (!copy || copy->itemId != file.id || copy->isEdited());
    const bool keep = edited || (exists && !backup.isEmpty());
    const QString kept = keep ? os::keepInTrash(target) : QString();
    if (keep && kept.isEmpty())
        throw Failure::ofFile(target);
    try {
        rename();
    } catch (const Failure&) {
        os::dropKeptInTrash(kept);
        throw;
    }
    if (!os::syncPaths({folderOf(target)}))
        throw Failure::notSynced();
    const auto stamp = os::fileStamp(target);
    service.storage.copies.record({target, file.id, task.version, stamp.value_or(os::FileStamp())});
    if (const auto conflict = conflictAt(service, target))
        service.tasks.apply(TaskAction::Cancel, conflict->id);
    QFile::remove(task.localPath);
    QDir().rmdir(folderOf(task.localPath));
    service.tasks.apply(TaskAction::Clear, task.id);
    if (backup.isEmpty() || kept.isEmpty())
        return {};
    return QDir().mkpath(folderOf(backup)) && os::takeOutOfTrash(kept, backup) ? backup : kept;
}

/// Where the fetched version goes: the local copy that the client names, such as a sync folder's file, when it is a
/// copy of that file; else the file's place in the cache.
QString deploymentTarget(Service& service, const Task& task, const Entries& arg)
{
    const Item file = service.files.file(task.itemId);
    const QString named = arg.value("localFilePath");
    if (named.isEmpty())
        return service.storage.cache.pathOf(file);
    const QString path = localPathFrom(named.toStdString());
    const auto copy = service.storage.copies.find(path);
    if (!copy || copy->itemId != file.id)
        throw Failure{ErrorCode::InvalidArgument, Service::tr("“%1” is no copy of “%2”.").arg(nameOf(path), file.name)};
    return path;
}

/// What the client is told: where the replaced file is kept, when it asked for a backup.
Entries placed(const QString& kept)
{
    return {{"backupFilePath", kept}};
}

/// A version fetched onto the local copy's disk is renamed into its place at once. One on another disk, such as that
/// of a cache that was moved, is first copied beside the local copy and synced, off the answering thread; the local
/// copy is untouched until that copy is whole.
void placeVersion(Service& service, const Task& task, const QString& target, const QString& backup,
                  const cloud::Call& call)
{
    if (os::onOneFileSystem(task.localPath, folderOf(target))) {
        call.reply(placed(putInPlace(service, task, target, backup, [&] {
            if (!os::renameReplacing(task.localPath, target))
                throw Failure::ofFile(target);
        })));
        return;
    }

    const QString besidePath = copyBeside(task, target);
    QFile::remove(besidePath);
    const auto beside = std::make_shared<StagedFile>(besidePath, nameOf(target));
    const auto copy = [beside, source = task.localPath]() -> std::optional<Failure> {
        try {
            Progress progress;
            if (!beside->copyFrom(source, progress, StagedFile::Source::Unchanging))
                throw Failure{ErrorCode::Failed, Service::tr("The cloud version changed while it was copied.")};
            if (!os::syncPaths({beside->path()}))
                throw Failure::notSynced();
            return std::nullopt;
        } catch (const Failure& failure) {
            beside->discard();
            return failure;
        }
    };
    qzr::runInBackground(
        &service, copy, [&service, call, beside, id = task.id, target, backup](const std::optional<Failure>& copied) {
            try {
                if (copied)
                    throw *copied;
                // The deployment may have been dropped, or the cache moved, meanwhile.
                const Task task = deploymentTask(service, id);
                if (!service.storage.copies.find(target)
                    && service.storage.cache.pathOf(service.files.file(task.itemId)) != target)
                    throw Failure{ErrorCode::Failed, Service::tr("The cache was moved meanwhile.")};
                call.reply(
                    placed(putInPlace(service, task, target, backup, [&] { beside->publishReplacing(target); })));
            } catch (const Failure& failure) {
                beside->discard();
                fail(call, failure);
            }
        });
}

/// A file that is to become a backup is made durable first, off the answering thread, while it still has its name.
void deployVersion(Service& service, const Task& task, const QString& target, const QString& backup,
                   const cloud::Call& call)
{
    if (task.status != TaskStatus::Finished)
        throw Failure{ErrorCode::Failed, Service::tr("The cloud version has not been fetched yet.")};
    if (!QDir().mkpath(folderOf(target)))
        throw Failure::ofFile(target);
    if (backup.isEmpty() || !os::fileStamp(target))
        return placeVersion(service, task, target, backup, call);
    qzr::runInBackground(
        &service, [target] { return os::syncPaths({target}); },
        [&service, call, id = task.id, target, backup](bool synced) {
            try {
                if (!synced)
                    throw Failure::notSynced();
                placeVersion(service, deploymentTask(service, id), target, backup, call);
            } catch (const Failure& failure) {
                fail(call, failure);
            }
        });
}

/// The name in the cache's folder of backups that the client asks the replaced file to be kept under: a new one.
QString backupFrom(Service& service, const Entries& arg)
{
    const QString named = arg.value("backupFilePath");
    if (named.isEmpty())
        return {};
    const QString path = localPathFrom(named.toStdString());
    checkName(nameOf(path));
    if (folderOf(path) != service.storage.cache.backupFolder() || os::nameExists(path))
        throw Failure{ErrorCode::InvalidArgument, Service::tr("“%1” cannot be a new backup.").arg(nameOf(path))};
    return path;
}

/// "modify" puts a fetched version in the local copy's place, "localFilePath" when it names one, and keeps the file
/// that it replaces under "backupFilePath" when that is given; "delete" drops it.
void deployFileCache(Service& service, const Entries& arg, const cloud::Call& call)
{
    const Task task = deploymentTask(service, taskIdFrom(arg));
    const QString operation = arg.value("taskOperation");
    if (operation == "modify")
        return deployVersion(service, task, deploymentTarget(service, task, arg), backupFrom(service, arg), call);
    if (operation != "delete")
        throw malformed();
    removeDeployment(service, task);
    call.reply();
}

/// Something other than the service wrote the local copy at the first entry, such as the cloud version over an edit:
/// its record follows what the file holds now. Bytes of the file's current version settle a conflict there, and those
/// of the version that the copy was made from undo an edit; any other bytes stay the edit that they are. The file is
/// read off the answering thread. The second entry, the record's text, tells nothing that the store keeps.
void updateRoamingTable(Service& service, const QStringList& arg, const cloud::Call& call)
{
    if (arg.isEmpty())
        throw malformed();
    const QString path = localPathFrom(arg.first().toStdString());
    const auto copy = service.storage.copies.find(path);
    if (!copy)
        throw Failure{ErrorCode::NotFound, Service::tr("“%1” is no copy of a cloud file.").arg(nameOf(path))};
    const auto stamp = os::fileStamp(path);
    if (!stamp)
        throw Failure::ofFile(path);
    if (*stamp == copy->stamp)
        return call.reply();

    using Read = std::variant<QString, Failure>;
    const auto read = [path]() -> Read {
        try {
            return hashOfFile(path, Progress());
        } catch (const Failure& failure) {
            return failure;
        }
    };
    qzr::runInBackground(&service, read, [&service, call, path, stamp = *stamp](const Read& read) {
        try {
            if (const auto* failure = std::get_if<Failure>(&read))
                throw *failure;
            const auto copy = service.storage.copies.find(path);
            if (!copy || os::fileStamp(path) != stamp)
                throw Failure{ErrorCode::Failed, Service::tr("“%1” changed while it was read.").arg(nameOf(path))};
            const Item file = service.files.file(copy->itemId);
            const QString& hash = std::get<QString>(read);
            if (hash == service.files.version(file, file.version).content.hash) {
                service.storage.copies.record({path, file.id, file.version, stamp});
                if (const auto conflict = conflictAt(service, path))
                    service.tasks.apply(TaskAction::Cancel, conflict->id);
            } else if (hash == service.files.version(file, copy->version).content.hash) {
                service.storage.copies.record({path, file.id, copy->version, stamp});
            }
            call.reply();
        } catch (const Failure& failure) {
            fail(call, failure);
        }
    });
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
    methods.add("updateRoamingTable", updateRoamingTable);
}

} // namespace service
