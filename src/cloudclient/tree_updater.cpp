#include "cloudclient/tree_updater.h"

#include "cloudclient/file_tree.h"
#include "cloudclient/folder_loader.h"

using narv::drel::CloudItem;
using narv::drel::GroupInfo;

namespace {

CloudItemPtr findGroupRoot(const CloudFileTree& tree, const std::string& groupId)
{
    return tree.findItem(KCloudFileItem::kGroupRootId.toStdString(), groupId);
}

} // namespace

CloudTreeUpdater::CloudTreeUpdater(CloudFileTree& tree, CloudFolderLoader& loader)
    : m_tree(tree)
    , m_loader(loader)
{
}

void CloudTreeUpdater::refetch(const QSet<QString>& folderKeys)
{
    for (const QString& key : folderKeys) {
        const CloudItemPtr folder = m_tree.findItem(key);
        if (folder && folder->virtualKind != KCloudFileItem::Root && folder->virtualKind != KCloudFileItem::Teams)
            m_loader.getInfoList(folder, false);
    }
}

bool CloudTreeUpdater::addItem(const CloudItem& item)
{
    const CloudItemPtr folder = m_tree.findItem(item.parentId, item.groupId);
    if (!folder || m_tree.findItem(item.id, item.groupId))
        return false;
    KCloudFileItemInfo info;
    info.updateFromCloudItem(item);
    // An item that was removed and comes back takes the place of its old node.
    m_tree.removeChildren(*folder, [&](const KCloudFileItem& child) { return child.key == info.key; });
    m_tree.attachToParent(folder, info);
    return true;
}

bool CloudTreeUpdater::updateItem(const CloudItem& item)
{
    const CloudItemPtr node = m_tree.findItem(item.id, item.groupId);
    if (node)
        node->updateFromCloudItem(item);
    return node != nullptr;
}

void CloudTreeUpdater::removeItemTree(const NotifyFileActionArg& arg)
{
    if (const CloudItemPtr item = m_tree.findItem(arg.fileId, arg.groupId))
        m_tree.unregisterItem(item);
}

void CloudTreeUpdater::addGroup(const GroupInfo& group)
{
    const CloudItemPtr teams = m_tree.findTeamsFolder();
    if (!teams || findGroupRoot(m_tree, group.id))
        return;
    KCloudFileItemInfo info;
    info.updateFromGroup(group);
    m_tree.attachToParent(teams, info);
}

void CloudTreeUpdater::updateGroup(const GroupInfo& group)
{
    if (const CloudItemPtr team = findGroupRoot(m_tree, group.id))
        team->updateFromGroup(group);
}

void CloudTreeUpdater::removeGroup(const std::string& groupId)
{
    if (const CloudItemPtr team = findGroupRoot(m_tree, groupId))
        m_tree.detachFromParent(team);
}

void CloudTreeUpdater::updateRecycleBin(const NotifyRecycleBinArg& arg)
{
    const CloudItemPtr bin = m_tree.findRecycleBinItem();
    if (!bin)
        return;

    QSet<QString> keys;
    for (const CloudItemPtr& child : std::as_const(bin->children))
        keys << child->key;
    for (const CloudItem& item : arg.addedItems) {
        KCloudFileItemInfo info{.isRecycled = true};
        info.updateFromCloudItem(item);
        if (!keys.contains(info.key))
            keys << m_tree.attachToParent(bin, info)->key;
    }

    QSet<QString> removedIds;
    for (const narv::drel::FileActionArgEntry& entry : arg.removedEntries)
        removedIds << QString::fromStdString(entry.fileId);
    m_tree.removeChildren(*bin, [&](const KCloudFileItem& child) { return removedIds.contains(child.id); });
}
