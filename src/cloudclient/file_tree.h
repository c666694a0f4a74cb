#pragma once

#include "cloudclient/file_callback.h"
#include "cloudclient/file_records.h"

#include <QHash>

#include <memory>

struct KCloudFileItem;
using CloudItemPtr = std::shared_ptr<KCloudFileItem>;

/// A node of the tree. It owns its children; every other reference is weak.
struct KCloudFileItem : KCloudFileItemInfo
{
    std::weak_ptr<KCloudFileItem> parent;
    QList<CloudItemPtr> children;
    QString requestedIdPath;
    /// Those who follow this folder, one callback for each receiver.
    QList<FolderCallback> loadCallbacks;
    /// The children have been listed at least once.
    bool loaded = false;
};

/// The cloud folders and files that have been listed so far, and their index by key.
class CloudFileTree
{
public:
    /// The group of the folders that belong to none.
    static inline const QString kVirtualGroupId = QStringLiteral("virutal_item");
    static inline const QString kRecycleBinId = QStringLiteral("recyclebin");

    static QString makeItemKey(const std::string& id, const std::string& groupId);

    /// Made on first need.
    CloudItemPtr ensureRootItem();
    void clear();

    // Each is null for an item that is not in the index.
    CloudItemPtr findItem(const QString& key) const { return m_itemsByKey.value(key).lock(); }
    CloudItemPtr findItem(const std::string& id, const std::string& groupId) const;
    CloudItemPtr findTeamsFolder() const;
    CloudItemPtr findRecycleBinItem() const;

    /// Makes a node of \a info as the last child of \a parent.
    CloudItemPtr attachToParent(const CloudItemPtr& parent, const KCloudFileItemInfo& info);
    void detachFromParent(const CloudItemPtr& item);
    /// Removes the chosen children in one pass, and tells whether there were any.
    bool removeChildren(KCloudFileItem& folder, const std::function<bool(const KCloudFileItem&)>& chosen);

    // These put an item with all below it into the index, or take it out. It stays among its parent's children.
    void registerItem(const CloudItemPtr& item);
    void unregisterItem(const CloudItemPtr& item);

private:
    CloudItemPtr m_rootItem;
    QHash<QString, std::weak_ptr<KCloudFileItem>> m_itemsByKey;
};
