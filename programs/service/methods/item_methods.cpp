/*
 * Carries out requests that create, rename, copy, move and remove files, folders and groups in the
 * cloud store. The ids in a request are first resolved to items, then the change goes to
 * service.files, and service.records describes the outcome where the reply has one. Content from a
 * local file takes another path: upload() queues a task, and the reply describes that transfer,
 * which need not have finished. Handlers report trouble by throwing Failure, which the dispatching
 * method table turns into a failed reply.
 */
#include "programs/service/service.h"
#include "programs/service/store/names.h"
#include "schema/results_types.h"

using namespace narv::drel;

namespace service {
namespace {

/// Requests name an item by one of its two ids, which are the same here, or by its place in the cache.
std::optional<Item> namedItem(Service& service, const std::string& id, const std::string& fileId,
                              const std::string& cachePath = {})
{
    // Only a cache path can yield an empty result. Without one the search always ends in itemById,
    // so callers that pass just the two ids may dereference the result at once.
    if (id.empty() && fileId.empty() && !cachePath.empty())
        return service.storage.cache.itemAt(localPathFrom(cachePath));
    // A group's root goes by "0" and its file id.
    return itemById(service.files, id.empty() || id == "0" ? fileId : id);
}

/// Queues an upload under an id that is known beforehand, so that its progress can be shown.
Task upload(Service& service, const std::string& source, const Item& folder, const QString& name)
{
    Task task = uploadTask(existingPathFrom(source), folder, name);
    // The search for the name, the reserved id and the queued task belong to one transaction, so
    // that they take effect together or not at all.
    service.storage.database.transaction([&] {
        if (const auto existing = service.files.findChild(folder.id, name)) {
            if (existing->isFolder != task.isFolder())
                throw Failure::nameTaken(name);
            // A file whose name is already there becomes an update of that item and needs no
            // reserved id. For an existing folder the plain folder task stays as it is.
            if (!existing->isFolder)
                task = updateTask(task.localPath, *existing);
        } else if (!task.isFolder()) {
            task.itemId = service.files.reserveId();
        }
        task.id = service.tasks.add(task);
    });
    // The stored task is read back under its new id; the local copy stands in when the queue no
    // longer finds it.
    return service.tasks.find(task.id).value_or(task);
}

CreateFileResult createFile(Service& service, const CreateFileArg& arg)
{
    const Item folder = folderById(service.files, arg.groupId, arg.parentId);
    const QString name = QString::fromStdString(arg.fileName);
    CreateFileResult result;
    // Without a source the empty file is made at once; with one the item is that of a queued
    // upload.
    result.item = arg.source.empty() ? service.records.item(service.files.createEmptyFile(folder, name))
                                     : service.records.item(upload(service, arg.source, folder, name));
    return result;
}

CreateFolderResult createFolder(Service& service, const CreateFolderArg& arg)
{
    const CloudItem folder = service.records.item(service.files.createFolder(
        folderById(service.files, arg.groupId, arg.parentId), QString::fromStdString(arg.folderName)));
    CreateFolderResult result;
    result.groupId = folder.groupId;
    result.parentId = folder.parentId;
    result.id = folder.id;
    result.name = folder.name;
    result.creator = folder.creator;
    result.modifier = folder.modifier;
    result.ctime = folder.ctime;
    result.mtime = folder.mtime;
    result.userAcl = folder.userAcl;
    result.cache = folder.cache;
    return result;
}

RenameResult rename(Service& service, const RenameArg& arg)
{
    RenameResult result;
    result.item = service.records.item(
        service.files.rename(*namedItem(service, arg.id, arg.fileId), QString::fromStdString(arg.newName)));
    return result;
}

RenameGroupResult renameGroup(Service& service, const RenameGroupArg& arg)
{
    // The id may be that of anything inside the group: its groupId leads to the root, and renaming
    // the root renames the group.
    const Item group = service.files.item(itemById(service.files, arg.groupId).groupId);
    const Item root = service.files.rename(group, QString::fromStdString(arg.groupName));
    RenameGroupResult result;
    result.groupId = idText(root.id);
    result.newName = root.name.toStdString();
    result.cache = service.storage.cache.pathOf(root).toStdString();
    return result;
}

CopyResult copyTo(Service& service, const CopyArg& arg)
{
    const Item target = folderById(service.files, arg.targetGroupId, arg.targetParentId);
    CopyResult result;
    // A source that is named by id or found in the cache is copied within the cloud at once. Any
    // other local path falls through to an upload, answered as Pending with the task's id, under a
    // name that is still free in the target.
    if (const auto item = namedItem(service, arg.id, arg.fileId, arg.sourceItemLocalPath)) {
        result.item = service.records.item(service.files.copy(*item, target));
        return result;
    }

    const QString name = service.files.freeNameIn(target, nameOf(localPathFrom(arg.sourceItemLocalPath)));
    result.item = service.records.item(upload(service, arg.sourceItemLocalPath, target, name));
    result.state = ResultState::Pending;
    result.extraParam["taskId"] = result.item.taskId;
    return result;
}

MoveResult moveTo(Service& service, const MoveArg& arg)
{
    const auto item = namedItem(service, arg.id, {}, arg.sourceItemLocalPath);
    if (!item)
        throw Failure::ofFile(QString::fromStdString(arg.sourceItemLocalPath), ENOENT);
    MoveResult result;
    result.item = service.records.item(
        service.files.move(*item, folderById(service.files, arg.targetGroupId, arg.targetParentId)));
    return result;
}

void saveToCloudDir(Service& service, const SaveToCloudDirArg& arg)
{
    service.files.copy(itemById(service.files, arg.fileId), service.files.personalRoot());
}

void remove(Service& service, const RemoveArg& arg)
{
    const Item item = *namedItem(service, arg.id, arg.fileId);
    // The root is tested first, so a group goes through removeGroup even when the request asks for
    // complete removal.
    if (item.isRoot())
        service.files.removeGroup(item);
    else if (arg.removeCompletely)
        service.files.removeCompletely(item);
    else
        service.files.remove(item);
}

} // namespace

void addItemMethods(MethodTable& methods)
{
    methods.add("createFile", createFile);
    methods.add("createFolder", createFolder);
    methods.add("rename", rename);
    methods.add("renameGroup", renameGroup);
    methods.add("copyTo", copyTo);
    methods.add("moveTo", moveTo);
    methods.add("saveToCloudDir", saveToCloudDir);
    methods.add("remove", remove);
}

} // namespace service
