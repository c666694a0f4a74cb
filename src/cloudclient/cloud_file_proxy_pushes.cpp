// What KCloudFileProxy makes of the service's pushes: which signals follow, and what the tree is told.

#include "cloudclient/cloud_file_proxy.h"
#include "cloudclient/file_tree.h"
#include "cloudclient/tree_updater.h"

using narv::drel::CloudItem;
using narv::drel::FileActionArgEntry;
using narv::drel::FileState;

namespace {

/// The key of the folder that holds an item or an action's entry.
QString parentKey(const auto& item)
{
    // A template through its auto parameter, since items and action entries are unrelated types
    // that both carry parentId and groupId. The result is the key that refetch() takes for a
    // folder.
    return CloudFileTree::makeItemKey(item.parentId, item.groupId);
}

// Kept out of isTransferState() because an aborted transfer is announced to listeners but does not
// update the tree.
bool isAborted(int state)
{
    return state == FileState::DownloadAborted || state == FileState::UploadAborted;
}

bool isTransferState(int state)
{
    // A state of the service that only passes through here, and has no name.
    constexpr int kUnnamedState = 11;
    static const QSet<int> states = {FileState::Waiting,        FileState::Downloading,    FileState::Uploading,
                                     FileState::DownloadFailed, FileState::Downloaded,     FileState::UploadFailed,
                                     FileState::Uploaded,       FileState::UploadRejected, kUnnamedState};
    return states.contains(state);
}

} // namespace

// The map's "type" entry selects the signal. A missing or unknown type matches no branch and the
// push is ignored.
void KCloudFileProxy::onNotifyActionsMapDefault(const QMap<QString, QString>& actions)
{
    const QString type = actions.value("type");
    if (type == "notifyAddSyncFolder") {
        emit sigNotifyAddSyncFolder(KSyncFolderInfo::fromActionsMap(actions));
    } else if (type == "notifyCancelFolderSync") {
        emit sigNotifyCancelFolderSync();
    } else if (type == "notifySyncFolderChanged") {
        emit sigNotifySyncFolderChanged();
    } else if (type == "notifySyncFolderItemChange") {
        emit sigNotifySyncFolderItemChange();
    } else if (type == "notifyRefreshAttributePanel" && actions.value("actType") == "manageMember") {
        // The key is spelled in lower case, and QMap lookups are case-sensitive. A push without a
        // group id raises no signal.
        if (const QString groupId = actions.value("groupid"); !groupId.isEmpty())
            emit sigInviteShareFinished(groupId);
    }
}

void KCloudFileProxy::onNotifyFileAction(const NotifyFileActionArg& arg)
{
    // With all three lists empty, the push speaks of the one item named by its own ids, and only a
    // removal has an effect. The signal goes out before the tree is changed, so a directly
    // connected listener can still look the item up with findItem().
    if (arg.changedEntries.empty() && arg.otherEntries.empty() && arg.unlinkedEntries.empty()) {
        if (arg.action == narv::drel::FileAction::Removed) {
            emit sigNotifyShareFolderRemoveItem(QString::fromStdString(arg.fileId),
                                                QString::fromStdString(arg.groupId));
            m_updater->removeItemTree(arg);
        }
        return;
    }

    // A set, so that three changed entries in one folder lead to one key to refetch, not three.
    QSet<QString> folders;
    QStringList unlinked;
    for (const FileActionArgEntry& entry : arg.changedEntries) {
        folders << parentKey(entry);
        // A linked entry is reported under the id in its extra parameters, not under its own
        // fileId.
        if (!entry.linkGroupId.empty() && entry.extraParam.contains("narvbox_fileId"))
            unlinked << cloud::entry(entry.extraParam, "narvbox_fileId");
    }
    // The unlinked entries count only when they are the sole list filled. With one changed entry
    // and two unlinked ones, the two are not reported, and the changed entry's folder is
    // refetched.
    if (arg.changedEntries.empty() && arg.otherEntries.empty()) {
        for (const FileActionArgEntry& entry : arg.unlinkedEntries)
            unlinked << QString::fromStdString(entry.fileId);
    }
    if (!unlinked.isEmpty())
        emit sigNotifyShareFolderLinkGroupRemoved(unlinked);
    m_updater->refetch(folders);
}

void KCloudFileProxy::onNotifyFileCreation(const NotifyFileCreationArg& arg)
{
    const bool hasLinks = !arg.linkInfos.empty() || !arg.myLinkInfos.empty();
    if (hasLinks)
        emit sigNotifyShareFolderCreateLinkFolderList(arg);

    // A filled list takes precedence over the single item, which is read only when the push has
    // neither a list nor links.
    if (!arg.items.empty()) {
        QSet<QString> folders;
        QList<CloudItem> created;
        for (const CloudItem& item : arg.items) {
            folders << parentKey(item);
            // An item without an id still has its folder refetched, but is not announced.
            if (!item.id.empty())
                created << item;
        }
        m_updater->refetch(folders);
        if (!created.isEmpty())
            emit sigNotifyShareFolderCreateItem(created);
    } else if (!hasLinks && !arg.item.id.empty()) {
        // Listeners hear of the item before it is handed to the tree, so a direct lookup from the
        // slot may not find it yet.
        emit sigNotifyShareFolderCreateItem({arg.item});
        m_updater->addItem(arg.item);
    }
}

void KCloudFileProxy::onNotifyFilePropertyChanged(const NotifyFilePropertyArg& arg)
{
    QStringList unlinked;
    QList<CloudItem> changed;
    for (const CloudItem& item : arg.items) {
        // An item without a link group is reported as unlinked whether or not it had one before.
        // It is also offered to the tree, so one item can appear in both signals.
        if (item.linkGroupId.empty())
            unlinked << QString::fromStdString(item.fileId);
        if (m_updater->updateItem(item))
            changed << item;
    }
    if (!unlinked.isEmpty())
        emit sigNotifyShareFolderLinkGroupRemoved(unlinked);
    if (!changed.isEmpty())
        emit sigNotifyShareFolderPropertyChange(changed);
}

void KCloudFileProxy::onNotifyFileStateChanged(const NotifyFileStateListArg& arg)
{
    // Keyed by item id, so the last state in a push wins: an item listed as Uploading and then as
    // Uploaded is announced once, as Uploaded.
    QMap<QString, CloudItem> transfers;
    for (const CloudItem& item : arg.items) {
        if (isTransferState(item.fileState))
            m_updater->updateItem(item);
        // Aborted states join the announcement here though they skipped the tree update above. An
        // item without an id has no key for the map and is left out.
        if ((isTransferState(item.fileState) || isAborted(item.fileState)) && !item.id.empty())
            transfers.insert(QString::fromStdString(item.id), item);
    }
    if (!transfers.isEmpty())
        emit sigNotifyShareFolderTransferProgress(transfers);
}

void KCloudFileProxy::onNotifyGroupCreation(const NotifyGroupCreationArg& arg)
{
    m_updater->addGroup(arg.group);
}

void KCloudFileProxy::onNotifyGroupDeletion(const NotifyGroupDeletionArg& arg)
{
    // Groups are removed one by one from the tree, and no signal is raised here; an empty list
    // changes nothing.
    for (const std::string& groupId : arg.groupIds)
        m_updater->removeGroup(groupId);
}

void KCloudFileProxy::onNotifyGroupPropertyChanged(const NotifyGroupPropertyArg& arg)
{
    for (const narv::drel::GroupInfo& group : arg.groups)
        m_updater->updateGroup(group);
}

void KCloudFileProxy::onNotifyRecycleBinChanged(const NotifyRecycleBinArg& arg)
{
    m_updater->updateRecycleBin(arg);
}

void KCloudFileProxy::onNotifyCloudEventsChanged(const NotifyCloudEventsArg& arg)
{
    // Emitted even when the push holds no events, so listeners must cope with an empty list; the
    // paths below are announced only when there are some.
    emit sigNotifyCloudEventsChanged(KCloudEventInfo::fromItems(arg.events));
}

void KCloudFileProxy::onNotifyGetCloudEventsPath(const NotifyGetCloudEventsPathArg& arg)
{
    if (!arg.paths.empty())
        emit sigNotifyGetCloudEventsPath(cloud::toQt(arg.paths));
}
