// KCloudFileProxy's reply slots for file and group operations.

#include "cloudclient/cloud_file_proxy.h"
#include "cloudclient/tree_updater.h"

namespace {

QString text(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

} // namespace

void KCloudFileProxy::onQueryDesktopSyncState(bool ok, const QueryDesktopSyncStateResult& result,
                                              const SyncStateCallback& callback)
{
    callback(ok, result);
}

// ---- Files

void KCloudFileProxy::onRemoveFinished(bool ok, const RemoveResult&, const KCloudFileCallback<bool>& callback)
{
    if (!ok)
        callback(false);
}

void KCloudFileProxy::onCreateFileFinished(bool ok, const CreateFileResult& result, const ItemCallback& callback)
{
    // The push may have come first.
    if (!ok || m_updater->updateItem(result.item) || m_updater->addItem(result.item))
        callback(ok, {});
}

void KCloudFileProxy::onCreateFolderFinished(bool ok, const CreateFolderResult& result, const ItemCallback& callback)
{
    narv::drel::CloudItem folder;
    folder.type = "folder";
    folder.groupId = result.groupId;
    folder.parentId = result.parentId;
    folder.id = result.id;
    folder.name = result.name;
    folder.ctime = result.ctime;
    folder.mtime = result.mtime;
    folder.cache = result.cache;
    // Where the push came first, its node stays: it knows more than this reply.
    if (!ok || m_updater->addItem(folder) || findItem(text(folder.id), text(folder.groupId)))
        callback(ok, {});
}

void KCloudFileProxy::onGetFileInfo(bool ok, const GetCloudFileInfoResult& result, const FileInfoCallback& callback)
{
    if (!ok || result.path.empty() || result.idPath.empty() || result.item.fileId.empty()) {
        callback(false, {}, {}, {});
        return;
    }
    KCloudFileItemInfo info;
    info.updateFromCloudItem(result.item);
    callback(true, info, text(result.path), text(result.idPath));
}

// ---- Events

void KCloudFileProxy::onGetFileRecentEvents(bool ok, const GetFileRecentEventsResult& result,
                                            const EventsCallback& callback)
{
    if (ok)
        callback(KCloudEventInfo::fromItems(result.events));
}

void KCloudFileProxy::onGetFolderEvents(bool ok, const GetFolderEventsResult& result, const EventsCallback& callback)
{
    if (ok)
        callback(KCloudEventInfo::fromItems(result.events));
}

void KCloudFileProxy::onGetGroupEvents(bool ok, const GetGroupEventsResult& result, const EventsCallback& callback)
{
    if (!ok)
        return;
    KCloudEventList events;
    for (const narv::drel::CloudEventItem& event : result.events) {
        if (event.groupId == result.groupId)
            events << KCloudEventInfo::fromItem(event);
    }
    callback(events);
}

void KCloudFileProxy::onGetGroupEventsUnreadInfo(bool ok, const GetGroupUnreadEventsInfoResult& result,
                                                 const UnreadCallback& callback)
{
    if (!ok || !result.valid)
        return;
    QMap<QString, quint64> counts;
    for (const auto& [groupId, count] : result.unreadCounts)
        counts.insert(text(groupId), count);
    QMap<QString, KCloudEventInfo> latest;
    for (const auto& [groupId, event] : result.latestEvents)
        latest.insert(text(groupId), KCloudEventInfo::fromItem(event));
    callback(counts, latest);
}

void KCloudFileProxy::onClearAllUnreadEvents(bool ok, const ClearAllUnreadEventsResult& result,
                                             const KCloudFileCallback<const QString&, quint64>& callback)
{
    if (ok)
        callback(text(result.groupId), result.count);
}

void KCloudFileProxy::onUpdateCloudEvents(bool ok, const UpdateCloudEventsResult& result,
                                          const KCloudFileCallback<>& callback)
{
    if (ok && result.updated)
        callback();
}

// ---- Members

void KCloudFileProxy::onGetGroupMembers(bool ok, const GetGroupMembersResult& result, const MembersCallback& callback)
{
    if (!ok)
        return;
    KCloudMemberItemInfoList members;
    for (const GroupMemberInfo& member : result.members)
        members << KCloudMemberItemInfo{text(member.id),       text(member.groupId), text(member.userId),
                                        text(member.userName), text(member.avatar),  text(member.role)};
    callback(true, members, {});
}

void KCloudFileProxy::onRemoveGroupMember(bool ok, const RemoveGroupMemberResult& result,
                                          const MemberCallback& callback)
{
    if (ok)
        callback(true, {.groupId = text(result.groupId), .userId = text(result.userId)});
}

void KCloudFileProxy::onChangeMemberRole(bool ok, const ChangeMemberRoleResult& result, const MemberCallback& callback)
{
    if (ok)
        callback(true, {.groupId = text(result.groupId), .userId = text(result.userId), .role = text(result.role)});
}

void KCloudFileProxy::onGetGroupInviteLink(bool ok, const GetGroupInviteLinkResult& result,
                                           const InviteLinkCallback& callback)
{
    if (ok)
        callback(true, {text(result.groupId), text(result.groupName), text(result.url), text(result.role),
                        text(result.expireTime)});
}
