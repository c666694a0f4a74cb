#include "cloudclient/file_tree.h"

QString CloudFileTree::makeItemKey(const std::string& id, const std::string& groupId)
{
    return KCloudFileItemInfo::makeItemKey(QString::fromStdString(id), QString::fromStdString(groupId));
}

CloudItemPtr CloudFileTree::ensureRootItem()
{
    if (!m_rootItem) {
        m_rootItem = std::make_shared<KCloudFileItem>();
        m_rootItem->parent = m_rootItem;
        m_rootItem->virtualKind = KCloudFileItem::Root;
        m_rootItem->groupId = kVirtualGroupId;
        m_rootItem->id = m_rootItem->parentId = KCloudFileItem::kGroupRootId;
        m_rootItem->name = "Narv云文档";
        m_rootItem->updateKey();
        registerItem(m_rootItem);
    }
    return m_rootItem;
}

void CloudFileTree::clear()
{
    m_rootItem.reset();
    m_itemsByKey.clear();
}

CloudItemPtr CloudFileTree::findItem(const std::string& id, const std::string& groupId) const
{
    return findItem(makeItemKey(id, groupId));
}

CloudItemPtr CloudFileTree::findTeamsFolder() const
{
    return findItem(KCloudFileItem::makeItemKey(KCloudFileItem::kTeamsId, kVirtualGroupId));
}

CloudItemPtr CloudFileTree::findRecycleBinItem() const
{
    return findItem(KCloudFileItem::makeItemKey(kRecycleBinId, kVirtualGroupId));
}

CloudItemPtr CloudFileTree::attachToParent(const CloudItemPtr& parent, const KCloudFileItemInfo& info)
{
    const auto item = std::make_shared<KCloudFileItem>(KCloudFileItem{info, parent});
    item->parentId = parent->id;
    parent->children << item;
    registerItem(item);
    return item;
}

void CloudFileTree::detachFromParent(const CloudItemPtr& item)
{
    if (const CloudItemPtr parent = item->parent.lock())
        parent->children.removeOne(item);
    unregisterItem(item);
}

bool CloudFileTree::removeChildren(KCloudFileItem& folder, const std::function<bool(const KCloudFileItem&)>& chosen)
{
    const QList<CloudItemPtr> before = std::exchange(folder.children, {});
    for (const CloudItemPtr& child : before) {
        if (chosen(*child))
            unregisterItem(child);
        else
            folder.children << child;
    }
    return folder.children.size() != before.size();
}

void CloudFileTree::registerItem(const CloudItemPtr& item)
{
    m_itemsByKey.insert(item->key, item);
    for (const CloudItemPtr& child : std::as_const(item->children))
        registerItem(child);
}

void CloudFileTree::unregisterItem(const CloudItemPtr& item)
{
    // After a move, the key already belongs to the node at the new place.
    if (findItem(item->key) == item)
        m_itemsByKey.remove(item->key);
    for (const CloudItemPtr& child : std::as_const(item->children))
        unregisterItem(child);
}
