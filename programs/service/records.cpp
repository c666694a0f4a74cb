/*
 * Turns stored items, transfer tasks and groups into the records that go out to clients, and turns
 * the ids that clients send back into stored items. Record building runs through Records::items():
 * the single-item, task, recycle bin and link variants call it and then override some fields. It
 * joins three sources: the store for the parent folder, the cache for the local path and state,
 * and the account's owner for the creator, modifier and company. The id helpers keep one rule in
 * both directions, that a group's root goes out as "0" and comes back as "0" or empty.
 */
#include "programs/service/records.h"

#include "programs/service/account.h"
#include "programs/service/service.h"
#include "programs/service/store/storage.h"
#include "programs/service/tasks/task.h"

using narv::drel::CloudItem;
using narv::drel::FileState;

namespace service {
namespace {

narv::drel::UserAcl ownersRights()
{
    narv::drel::UserAcl acl;
    acl.bRead = acl.bNewEmpty = acl.bUpload = acl.bUpdate = acl.bRename = acl.bMove = true;
    acl.bCopy = acl.bShare = acl.bRemove = acl.bDownload = acl.bHistory = true;
    return acl;
}

FileState::type stateOf(const Task& task)
{
    // The same status has a different name on the wire for each direction, so the direction is
    // settled first. Any status without a case of its own is reported as Waiting.
    const bool down = task.isDownload();
    switch (task.status) {
    case TaskStatus::Running:
        return down ? FileState::Downloading : FileState::Uploading;
    case TaskStatus::Finished:
        return down ? FileState::Downloaded : FileState::Uploaded;
    case TaskStatus::Error:
        return down ? FileState::DownloadFailed : FileState::UploadFailed;
    default:
        return FileState::Waiting;
    }
}

} // namespace

std::string idText(qint64 id)
{
    return std::to_string(id);
}

std::string idOf(const Item& item)
{
    // The root's real id is dropped here. Callers that need it read fileId, which items() fills
    // from item.id without this replacement.
    return idText(item.isRoot() ? 0 : item.id);
}

std::string parentIdOf(const Item& item)
{
    // A group shares its id with its root folder, so a parent equal to the group id is the root.
    // With groupId 7, an item with parentId 7 gives "0" and one with parentId 12 gives "12".
    return idText(item.parentId == item.groupId ? 0 : item.parentId);
}

Item itemById(FileStore& files, const std::string& id)
{
    return files.item(QByteArray::fromStdString(id).toLongLong());
}

Item folderById(FileStore& files, const std::string& groupId, const std::string& folderId)
{
    // Within a group the root is looked up by the group id itself. Folder "0" in group "7" asks
    // for folder 7, folder "12" asks for 12 whatever the group, and only an empty group id with a
    // root folder leads to the personal root.
    const bool isRoot = folderId.empty() || folderId == "0";
    if (isRoot && groupId.empty())
        return files.personalRoot();
    return files.folder(QByteArray::fromStdString(isRoot ? groupId : folderId).toLongLong());
}

namespace {

/// Enough for a page to cost little against the call that brings it, and little enough for its answer to keep no other
/// client waiting: some 1 MiB.
constexpr int kMostInPage = 2500;

} // namespace

QVector<Item> pageOfChildren(FileStore& files, qint64 folder, const QString& after, int count,
                             std::string& continueAfter)
{
    if (count < 0)
        throw Failure{ErrorCode::InvalidArgument, Service::tr("No such part of the list.")};
    // A count of 0 asks for the whole folder: neither after nor the page limit applies, and
    // continueAfter stays untouched.
    if (count == 0)
        return files.children(folder);
    // Limited before 1 is added below, so that even the greatest int cannot overflow there.
    count = std::min(count, kMostInPage);
    // One item more than asked for shows whether another page follows. With count 2 and the names
    // a, b, c left, three are read, c is dropped and continueAfter becomes b. With only a and b
    // left, continueAfter is not written, so the caller has to pass it in empty.
    QVector<Item> page = files.children(folder, after, count + 1);
    if (page.size() > count) {
        page.resize(count);
        continueAfter = page.back().name.toStdString();
    }
    return page;
}

// Holds references only, so the store, the cache and the owner must outlive this object.
Records::Records(FileStore& files, Cache& cache, const Account::Owner& owner)
    : m_files(files)
    , m_cache(cache)
    , m_owner(owner)
{
}

CloudItem Records::item(const Item& item) const
{
    return items({item}).front();
}

std::vector<CloudItem> Records::items(const QVector<Item>& items) const
{
    struct CacheFolder
    {
        QString path;
        bool exists = false;
    };
    // Holds one entry for each parent met, so the items of one folder cost a single parent lookup
    // and a single look at the disk. Parent 0 is entered beforehand as the cache's root.
    QHash<qint64, CacheFolder> folders{{0, {m_cache.root(), true}}};

    CloudItem common;
    common.creator = common.modifier = m_owner.userId.toStdString();
    common.companyId = m_owner.profile.companyId.toStdString();
    common.userAcl = ownersRights();

    // Each record starts as a copy of the fields that are the same for all items, and the loop
    // fills in the rest.
    std::vector<CloudItem> records(items.size(), common);
    for (int i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        CloudItem& record = records[i];
        record.groupId = idText(item.groupId);
        record.parentId = parentIdOf(item);
        record.id = idOf(item);
        record.fileId = idText(item.id);
        record.name = item.name.toStdString();
        record.type = record.originType = item.isFolder ? "folder" : "file";
        record.size = item.size;
        record.ctime = item.created;
        record.mtime = item.modified;
        record.cloudVersion = item.version;

        if (!folders.contains(item.parentId)) {
            // A parent that is no longer found is remembered with an empty path, which leaves the
            // records of its children without a cache path.
            const auto parent = m_files.find(item.parentId);
            const QString path = parent ? m_cache.pathOf(*parent) : QString();
            folders.insert(item.parentId, {path, os::nameExists(path)});
        }
        if (const CacheFolder folder = folders.value(item.parentId); !folder.path.isEmpty()) {
            const QString path = folder.path + '/' + item.name;
            record.cache = path.toStdString();
            // The cheap tests come first: if the folder is not on the disk, none of its files can
            // be, and isCurrent() with its lookup and file access is spared for each of them.
            if (folder.exists && !item.isFolder && m_cache.isCurrent(item, path))
                record.fileState = FileState::Downloaded;
        }
    }
    return records;
}

std::vector<CloudItem> Records::recycledItems(const QVector<Item>& items) const
{
    // items() fills in a cache path whenever the old parent is still found, so the path and the
    // state have to be reset afterwards.
    std::vector<CloudItem> records = this->items(items);
    for (CloudItem& record : records) {
        record.deleted = true;
        record.cache.clear();
        record.fileState = FileState::Idle;
    }
    return records;
}

CloudItem Records::item(const Task& task) const
{
    // Stands in for an item that the store does not have yet. An unknown target folder leaves the
    // group id at that of a default Item.
    const Item coming{.id = task.itemId,
                      .groupId = m_files.find(task.folderId).value_or(Item()).groupId,
                      .parentId = task.folderId,
                      .name = task.name,
                      .isFolder = task.isFolder(),
                      .size = task.size,
                      .created = task.time,
                      .modified = task.time};
    CloudItem record = item(m_files.find(task.itemId).value_or(coming));
    record.taskId = idText(task.id);
    // Replaces the state that items() took from the cache: for a task, the transfer decides.
    record.fileState = stateOf(task);
    // A finished task shows 100 even if its size is 0, and the test of the size keeps an
    // unfinished one from dividing by zero. The division drops the fraction: 300 of 1200 bytes
    // give 25, and 999 of 1000 give 99.
    record.progress = task.status == TaskStatus::Finished ? 100 : task.size ? task.completeSize * 100 / task.size : 0;
    record.averageSpeed = task.speed;
    record.tipDescribe = task.message.toStdString();
    return record;
}

FolderLinkInfo Records::linkFolder(const Group& group) const
{
    FolderLinkInfo link;
    link.item = item(group.root);
    // The type stays as items() set it, and only originType marks the record as a link.
    link.item.originType = "linkfolder";
    link.item.linkGroupId = idText(group.root.groupId);
    link.item.shareCTime = group.root.created;
    return link;
}

narv::drel::GroupInfo Records::group(const Group& group) const
{
    narv::drel::GroupInfo record;
    record.id = idText(group.root.id);
    record.name = group.root.name.toStdString();
    record.type = group.type.toStdString();
    record.ctime = group.root.created;
    record.mtime = group.root.modified;
    // Given whether or not the folder exists on the disk, as pathOf() only builds the path.
    record.cache = m_cache.pathOf(group.root).toStdString();
    record.creator = m_owner.profile.name.toStdString();
    record.creator_id = m_owner.userId.toStdString();
    record.companyId = m_owner.profile.companyId.toStdString();
    record.userRole = "creator";
    record.userAcl = ownersRights();
    record.member_count = 1;
    return record;
}

} // namespace service
