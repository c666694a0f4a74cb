#include "cloudclient/file_records.h"

#include "schema/drel_types.h"

#include <utility>

namespace {

QString text(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

/// Tells whether the value is a new one.
template <typename T>
bool assign(T& field, const std::type_identity_t<T>& value)
{
    return std::exchange(field, value) != value;
}

} // namespace

bool KCloudFileItemInfo::updateKey()
{
    return assign(key, makeItemKey(id, groupId));
}

bool KCloudFileItemInfo::updateFromCloudItem(const narv::drel::CloudItem& item)
{
    bool changed = assign(parentId, text(item.parentId));
    changed |= assign(fileId, text(item.fileId));
    changed |= assign(groupId, text(item.groupId));
    changed |= assign(id, text(item.id));
    changed |= assign(taskId, text(item.taskId));
    changed |= updateKey();
    changed |= assign(name, text(item.name));
    changed |= assign(cache, text(item.cache));
    changed |= assign(size, item.size);
    changed |= assign(ctime, QDateTime::fromSecsSinceEpoch(item.ctime));
    changed |= assign(shareCTime, QDateTime::fromSecsSinceEpoch(item.shareCTime));
    changed |= assign(mtime, QDateTime::fromSecsSinceEpoch(item.mtime));
    changed |= assign(fileState, item.fileState);
    changed |= assign(cloudVersion, item.cloudVersion);
    itemType = item.type == "folder" || item.type == "delfolder" ? Folder : File;
    return changed;
}

bool KCloudFileItemInfo::updateFromGroup(const narv::drel::GroupInfo& group)
{
    parentId = kTeamsId;
    groupId = text(group.id);
    id = kGroupRootId;
    updateKey();
    isTeam = true;
    userRole = text(group.userRole);

    bool changed = assign(name, text(group.name));
    changed |= assign(cache, text(group.cache));
    changed |= assign(mtime, QDateTime::fromSecsSinceEpoch(group.mtime));
    changed |= assign(memberCount, group.member_count);
    return changed;
}

KSyncFolderInfo KSyncFolderInfo::fromActionsMap(const QMap<QString, QString>& actions)
{
    return {.groupId = actions.value("groupId"),
            .fileId = actions.value("fileId"),
            .id = actions.value("id"),
            .parentId = actions.value("parentId"),
            .localPath = actions.value("localPath"),
            .setSyncFolderTime = QString::number(actions.value("setSyncFolderTime").toLongLong()),
            .syncStatus = actions.value("syncStatus").toInt(),
            .bSetBySuperVipUser = actions.value("bSetBySuperVipUser") == "1"};
}

KCloudEventInfo KCloudEventInfo::fromItem(const narv::drel::CloudEventItem& item)
{
    const narv::drel::FileEventItem& file = item.fileEventItem;
    const narv::drel::GroupEventItem& group = item.groupEventItem;
    return {.id = text(item.id),
            .groupId = text(item.groupId),
            .groupName = text(item.groupName),
            .fileId = text(item.fileId),
            .type = item.type,
            .operatorId = text(item.operatorId),
            .operatorName = text(item.operatorName),
            .operatorAvatar = text(item.operatorAvatar),
            .fileName = text(file.fileName),
            .fileVersion = file.fileVersion,
            .fileSize = file.fileSize,
            .parentId = text(file.parentId),
            .parentName = text(file.parentName),
            .oldName = text(file.oldName),
            .fileUserId = text(file.userId),
            .fileUserName = text(file.userName),
            .commentContent = text(file.commentContent),
            .memberId = text(group.userId),
            .memberName = text(group.userName),
            .memberAvatar = text(group.avatar),
            .memberRole = text(group.role),
            .memberOldRole = text(group.oldRole),
            .oldGroupName = text(group.oldName),
            .ctime = QDateTime::fromSecsSinceEpoch(item.ctime),
            .mtime = QDateTime::fromSecsSinceEpoch(item.mtime),
            .mappingFolderId = text(item.mappingFolderId),
            .read = item.bRead};
}

KCloudEventList KCloudEventInfo::fromItems(const std::vector<narv::drel::CloudEventItem>& items)
{
    KCloudEventList events;
    for (const narv::drel::CloudEventItem& item : items)
        events << fromItem(item);
    return events;
}
