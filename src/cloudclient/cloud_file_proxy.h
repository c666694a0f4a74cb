#pragma once

#include "cloudclient/file_callback.h"
#include "cloudclient/file_records.h"
#include "core/request.h"

#include <QObject>

#include <memory>
#include <optional>

class CloudFileTree;
class CloudFolderLoader;
class CloudTreeUpdater;

/// The process-wide facade for cloud-file work: it sends one-shot requests for the features, keeps a tree of the
/// folders that were loaded, and turns the service's pushes about files and sync folders into signals.
class KCloudFileProxy : public QObject
{
    Q_OBJECT

public:
    static KCloudFileProxy* instance();

    /// Starts listening to the core's cloud service. Calling it again does nothing.
    void init();

    /// Follows a folder, given as the names and the item keys from the root, each joined by backslashes; empty paths
    /// mean the user's own documents. \a callback runs from the event loop: with the children known so far, if any
    /// listing has come, and after each listing that changes them. It replaces its receiver's earlier one for that
    /// folder. False when nobody is signed in or the paths are malformed.
    bool loadCloudFileItem(const QString& path, const QString& idPath, const FolderCallback& callback);
    /// An item of a folder that has been loaded.
    std::optional<KCloudFileItemInfo> findItem(const QString& id, const QString& groupId) const;

    // The service answers these straight to the caller.
    void getStorageInfo(const ReplyTo<KRpcResponse>& reply);
    void getCompanySpaceList(const ReplyTo<GetCompanySpaceListResult>& reply);
    void getCompanySpaceWithApp(const ReplyTo<DrelIpcResult>& reply);
    void getCompanyVipInfo(const ReplyTo<DrelIpcResult>& reply);
    void getSpaceInfoConfig(const ReplyTo<DrelIpcResult>& reply);
    void notifyNarvboxRecommendClose(const ReplyTo<KRpcResponse>& reply = {});
    void openCloudFolder(const QString& localPath, const QString& fileId, const ReplyTo<KRpcResponse>& reply = {});
    void removeCloudFolder(const QString& fileId, const QString& groupId, const ReplyTo<KRpcResponse>& reply = {});
    void syncCloudFolderToLocalPath(const QString& fileId, const QString& groupId, const ReplyTo<KRpcResponse>& reply,
                                    const QString& source);
    void modifyLocalSyncFolderPath(const QString& fileId, const QString& groupId, const ReplyTo<KRpcResponse>& reply,
                                   const QString& source);
    void showFailureDetails(const ReplyTo<KRpcResponse>& reply = {});

    // These are neither sent nor answered while nobody is signed in, or with an empty id.
    void getNarvboxRecommendData(const ReplyTo<KRpcResponse>& reply);
    void getVipExpireInfo(const ReplyTo<KRpcResponse>& reply);
    void getTabNotifyingState(const QString& tab, const ReplyTo<KRpcResponse>& reply);
    void clearTabNotifyingState(const QString& tab, const ReplyTo<KRpcResponse>& reply = {});
    void checkDesktopSyncWorkWell(int checkItem, bool passive, const ReplyTo<StatusResult>& reply = {});
    void cloudItemsSaveAs(const QString& groupId, const QString& fileId);
    void openCloudDisk(const QString& groupId, const QString& fileId);

    using SyncStateCallback = KCloudFileCallback<bool, const QueryDesktopSyncStateResult&>;
    void queryDesktopSyncState(const SyncStateCallback& callback);

    /// The reply for a file or group operation that passes through one of the reply slots below, which brings the tree
    /// up to date and hands \a callback the result as records. It is dropped when the user signs out first.
    template <typename Result, typename Callback>
    ReplyTo<Result> replyThrough(void (KCloudFileProxy::*slot)(bool, const Result&, const Callback&),
                                 const std::type_identity_t<Callback>& callback)
    {
        return {m_signIn.get(), [this, slot, callback](bool ok, const QString&, const Result& result) {
                    (this->*slot)(succeeded(ok, result), result, callback);
                }};
    }

    using ItemCallback = KCloudFileCallback<bool, const KCloudFileItemInfo&>;
    /// Takes (ok, the item, its path, its id path).
    using FileInfoCallback = KCloudFileCallback<bool, const KCloudFileItemInfo&, const QString&, const QString&>;
    using EventsCallback = KCloudFileCallback<const KCloudEventList&>;
    /// Takes the unread counts and the latest events, by group id.
    using UnreadCallback = KCloudFileCallback<const QMap<QString, quint64>&, const QMap<QString, KCloudEventInfo>&>;
    using MembersCallback = KCloudFileCallback<bool, const KCloudMemberItemInfoList&, const QStringList&>;
    using MemberCallback = KCloudFileCallback<bool, const KCloudMemberItemInfo&>;
    using InviteLinkCallback = KCloudFileCallback<bool, const KCloudTeamInviteLinkInfo&>;

    /// Reports only a failure: a removal is pushed.
    void onRemoveFinished(bool ok, const RemoveResult& result, const KCloudFileCallback<bool>& callback);
    // These two report a success only for a folder that has been loaded.
    void onCreateFileFinished(bool ok, const CreateFileResult& result, const ItemCallback& callback);
    void onCreateFolderFinished(bool ok, const CreateFolderResult& result, const ItemCallback& callback);
    void onGetFileInfo(bool ok, const GetCloudFileInfoResult& result, const FileInfoCallback& callback);
    // These report only a success.
    void onGetFileRecentEvents(bool ok, const GetFileRecentEventsResult& result, const EventsCallback& callback);
    void onGetFolderEvents(bool ok, const GetFolderEventsResult& result, const EventsCallback& callback);
    void onGetGroupEvents(bool ok, const GetGroupEventsResult& result, const EventsCallback& callback);
    void onGetGroupEventsUnreadInfo(bool ok, const GetGroupUnreadEventsInfoResult& result,
                                    const UnreadCallback& callback);
    void onClearAllUnreadEvents(bool ok, const ClearAllUnreadEventsResult& result,
                                const KCloudFileCallback<const QString&, quint64>& callback);
    void onUpdateCloudEvents(bool ok, const UpdateCloudEventsResult& result, const KCloudFileCallback<>& callback);
    void onGetGroupMembers(bool ok, const GetGroupMembersResult& result, const MembersCallback& callback);
    void onRemoveGroupMember(bool ok, const RemoveGroupMemberResult& result, const MemberCallback& callback);
    void onChangeMemberRole(bool ok, const ChangeMemberRoleResult& result, const MemberCallback& callback);
    void onGetGroupInviteLink(bool ok, const GetGroupInviteLinkResult& result, const InviteLinkCallback& callback);

signals:
    void sigNotifyCloudEventsChanged(const KCloudEventList& events);
    void sigNotifyGetCloudEventsPath(const QStringList& paths);

    void sigNotifyAddSyncFolder(const KSyncFolderInfo& folder);
    void sigNotifyCancelFolderSync();
    void sigNotifySyncFolderChanged();
    void sigNotifySyncFolderItemChange();

    void sigNotifyShareFolderRemoveItem(const QString& fileId, const QString& groupId);
    void sigNotifyShareFolderLinkGroupRemoved(const QStringList& fileIds);
    void sigNotifyShareFolderCreateItem(const QList<narv::drel::CloudItem>& items);
    /// Only for items of folders that have been loaded.
    void sigNotifyShareFolderPropertyChange(const QList<narv::drel::CloudItem>& items);
    void sigNotifyShareFolderCreateLinkFolderList(const NotifyFileCreationArg& arg);
    void sigNotifyShareFolderTransferProgress(const QMap<QString, narv::drel::CloudItem>& itemsById);
    void sigInviteShareFinished(const QString& groupId);

private:
    KCloudFileProxy();
    ~KCloudFileProxy() override;

    void onLoginStatusChanged();
    void onQueryDesktopSyncState(bool ok, const QueryDesktopSyncStateResult& result, const SyncStateCallback& callback);

    void onNotifyActionsMapDefault(const QMap<QString, QString>& actions);
    void onNotifyFileAction(const NotifyFileActionArg& arg);
    void onNotifyFileCreation(const NotifyFileCreationArg& arg);
    void onNotifyFilePropertyChanged(const NotifyFilePropertyArg& arg);
    void onNotifyFileStateChanged(const NotifyFileStateListArg& arg);
    void onNotifyGroupCreation(const NotifyGroupCreationArg& arg);
    void onNotifyGroupDeletion(const NotifyGroupDeletionArg& arg);
    void onNotifyGroupPropertyChanged(const NotifyGroupPropertyArg& arg);
    void onNotifyRecycleBinChanged(const NotifyRecycleBinArg& arg);
    void onNotifyCloudEventsChanged(const NotifyCloudEventsArg& arg);
    void onNotifyGetCloudEventsPath(const NotifyGetCloudEventsPathArg& arg);

    const std::unique_ptr<CloudFileTree> m_tree;
    const std::unique_ptr<CloudFolderLoader> m_loader;
    const std::unique_ptr<CloudTreeUpdater> m_updater;
    /// Lives until the user signs out. Replies that must not outlast that have it as their receiver.
    std::unique_ptr<QObject> m_signIn = std::make_unique<QObject>();
    QString m_userId;
    QPointer<KCloudSvrProxy> m_service;
};
