#include "cloudclient/folder_loader.h"

#include "core/core_base.h"
#include "core/request.h"
#include "platform/runtime/logger.h"

#include <algorithm>

using narv::drel::CloudItem;
using narv::drel::GroupInfo;

namespace {

constexpr char kLogTag[] = "KCloudFileProxy";

narv::drel::GetInfoListArg listingArgument(const KCloudFileItem& folder, bool needSync)
{
    narv::drel::GetInfoListArg argument;
    argument.userId = narvbox::loginInfo().userId.toStdString();
    argument.groupId = folder.groupId.toStdString();
    argument.parentId = folder.id.toStdString();
    argument.needSync = needSync;
    return argument;
}

void deliverChildren(const KCloudFileItem& folder, bool ok)
{
    if (folder.itemType != KCloudFileItem::Folder)
        return;
    KCloudFileItemInfoList children;
    for (const CloudItemPtr& child : folder.children)
        children << *child;
    for (const FolderCallback& callback : folder.loadCallbacks)
        callback.post(ok, folder.requestedIdPath, folder, children);
}

// What merge() needs to know of the two kinds of entries.

QString keyOf(const CloudItem& item)
{
    return CloudFileTree::makeItemKey(item.id, item.groupId);
}

QString keyOf(const GroupInfo& group)
{
    return KCloudFileItem::makeItemKey(KCloudFileItem::kGroupRootId, QString::fromStdString(group.id));
}

bool update(KCloudFileItemInfo& info, const CloudItem& item)
{
    return info.updateFromCloudItem(item);
}

bool update(KCloudFileItemInfo& info, const GroupInfo& group)
{
    return info.updateFromGroup(group);
}

bool mayBeAdded(const CloudItem&)
{
    return true;
}

bool mayBeAdded(const GroupInfo& group)
{
    return group.type == "normal";
}

/// Makes the folder's children those of a listing. Known ones keep their place, and new ones follow in order of id.
/// The followers hear of the first listing, and of every later one that changes something.
template <typename Entry>
void merge(CloudFileTree& tree, const CloudItemPtr& folder, const std::vector<Entry>& entries)
{
    QHash<QString, const Entry*> listed;
    for (const Entry& entry : entries)
        listed.insert(keyOf(entry), &entry);

    bool changed = tree.removeChildren(*folder, [&](const KCloudFileItem& child) {
        return child.virtualKind == KCloudFileItem::Ordinary && !listed.contains(child.key);
    });
    for (const CloudItemPtr& child : std::as_const(folder->children)) {
        if (const Entry* entry = listed.take(child->key)) {
            changed |= update(*child, *entry);
            // It was reported removed, and is back.
            if (!tree.findItem(child->key))
                tree.registerItem(child);
        }
    }

    std::vector<const Entry*> added;
    std::ranges::copy_if(listed, std::back_inserter(added), [](const Entry* entry) { return mayBeAdded(*entry); });
    std::ranges::sort(added, {}, &Entry::id);
    for (const Entry* entry : added) {
        KCloudFileItemInfo info{.isLink = folder->virtualKind == KCloudFileItem::SharedWithMe,
                                .isRecycled = folder->virtualKind == KCloudFileItem::RecycleBin};
        update(info, *entry);
        tree.attachToParent(folder, info);
    }

    if (!std::exchange(folder->loaded, true) || changed || !added.empty())
        deliverChildren(*folder, true);
}

} // namespace

CloudFolderLoader::CloudFolderLoader(CloudFileTree& tree)
    : m_tree(tree)
{
}

bool CloudFolderLoader::loadCloudFileItem(const QString& path, const QString& idPath, const FolderCallback& callback)
{
    KxLoggerLite::writeInfo(kLogTag, QStringLiteral("loadCloudFileItem, path: %1, id: %2").arg(path, idPath));
    if (narvbox::loginInfo().userId.isEmpty())
        return false;

    QStringList names;
    QStringList keys;
    if (!path.isEmpty() && !idPath.isEmpty()) {
        names = path.split('\\');
        keys = idPath.split('\\').mid(idPath.startsWith('\\') ? 1 : 0);
        if (names.size() != keys.size())
            return false;
    }

    if (const CloudItemPtr root = m_tree.ensureRootItem(); !root->loaded) {
        m_pendingLoad = {path, idPath, callback};
        getGroupInfoList(root);
        return true;
    }

    const CloudItemPtr folder = findOrCreateFolder(names, keys);
    if (!folder)
        return false;
    QList<FolderCallback>& callbacks = folder->loadCallbacks;
    const auto obsolete = [&](const FolderCallback& other) {
        return !other.receiver() || other.receiver() == callback.receiver();
    };
    callbacks.erase(std::remove_if(callbacks.begin(), callbacks.end(), obsolete), callbacks.end());
    callbacks << callback;
    folder->requestedIdPath = idPath;

    if (folder->loaded)
        deliverChildren(*folder, true);
    loadChildren(folder);
    return true;
}

/// Null for a malformed key. The root stands for the user's own documents.
CloudItemPtr CloudFolderLoader::findOrCreateFolder(const QStringList& names, const QStringList& keys)
{
    CloudItemPtr folder = m_tree.ensureRootItem();
    for (int i = 0; i < keys.size(); ++i) {
        const QStringList parts = keys[i].split('@');
        if (const CloudItemPtr known = m_tree.findItem(keys[i]))
            folder = known;
        else if (parts.size() == 2)
            folder =
                m_tree.attachToParent(folder, {.groupId = parts[1], .id = parts[0], .key = keys[i], .name = names[i]});
        else
            return nullptr;
    }
    if (folder->virtualKind != KCloudFileItem::Root)
        return folder;
    const auto documents =
        std::ranges::find(folder->children, KCloudFileItem::MyDocuments, &KCloudFileItem::virtualKind);
    return documents == folder->children.end() ? nullptr : *documents;
}

void CloudFolderLoader::loadChildren(const CloudItemPtr& folder)
{
    switch (folder->virtualKind) {
    case KCloudFileItem::Teams:
        return getGroupInfoList(folder);
    case KCloudFileItem::SharedWithMe:
        return getLinks(folder);
    case KCloudFileItem::RecycleBin:
        return getRecycleBinList(folder);
    default:
        return getInfoList(folder, true);
    }
}

void CloudFolderLoader::getInfoList(const CloudItemPtr& folder, bool needSync)
{
    sendListing(folderListRequest("getInfoList", listingArgument(*folder, needSync)), folder);
}

void CloudFolderLoader::getLinks(const CloudItemPtr& folder)
{
    sendListing(folderListRequest("getLinks", listingArgument(*folder, true)), folder);
}

void CloudFolderLoader::getRecycleBinList(const CloudItemPtr& folder)
{
    KxLoggerLite::writeInfo(kLogTag, "getRecycleBinList");
    narv::drel::GetRecycleBinListArg argument;
    argument.userId = narvbox::loginInfo().userId.toStdString();
    sendListing(typedRequest<GetInfoListResult>("getRecycleBinList", argument), folder);
}

void CloudFolderLoader::sendListing(const Request<GetInfoListResult>& request, const CloudItemPtr& folder)
{
    request.send(this, [this, pending = std::weak_ptr(folder)](bool ok, const QString&, const auto& result) {
        if (const CloudItemPtr folder = pending.lock())
            onGetInfoList(folder, ok, result);
    });
}

void CloudFolderLoader::onGetInfoList(const CloudItemPtr& folder, bool ok, const GetInfoListResult& result)
{
    if (succeeded(ok, result))
        merge(m_tree, folder, result.items);
    else if (result.state == ResultState::NotFound)
        deliverChildren(*folder, false);
}

void CloudFolderLoader::getGroupInfoList(const CloudItemPtr& folder)
{
    textRequest<GetGroupInfoListResult>("getGroupInfoList", narvbox::loginInfo().userId)
        .send(this, [this, pending = std::weak_ptr(folder)](bool ok, const QString&, const auto& result) {
            if (const CloudItemPtr folder = pending.lock(); folder && succeeded(ok, result))
                onGetGroupInfoList(folder, result);
        });
}

void CloudFolderLoader::onGetGroupInfoList(const CloudItemPtr& folder, const GetGroupInfoListResult& result)
{
    if (folder->virtualKind == KCloudFileItem::Teams)
        merge(m_tree, folder, result.groups);
    else if (!folder->loaded)
        buildVirtualFolders(folder, result);
}

void CloudFolderLoader::buildVirtualFolders(const CloudItemPtr& root, const GetGroupInfoListResult& result)
{
    GroupInfo own;
    GroupInfo backup;
    for (const GroupInfo& group : result.groups) {
        if (group.type == "special")
            own = group;
        else if (group.type == "tmp")
            backup = group;
    }
    if (own.id.empty() || backup.id.empty())
        return;

    using Item = KCloudFileItem;
    const auto add = [this](const CloudItemPtr& parent, Item::VirtualKind kind, const QString& id,
                            const QString& groupId, const QString& name) {
        return m_tree.attachToParent(
            parent,
            {.virtualKind = kind, .groupId = groupId, .id = id, .key = Item::makeItemKey(id, groupId), .name = name});
    };
    const QString& noGroup = CloudFileTree::kVirtualGroupId;
    const CloudItemPtr documents =
        add(root, Item::MyDocuments, Item::kGroupRootId, QString::fromStdString(own.id), "我的云文档");
    documents->cache = QString::fromStdString(own.cache);
    add(documents, Item::CloudBackup, Item::kGroupRootId, QString::fromStdString(backup.id), "云端备份");
    add(documents, Item::Teams, Item::kTeamsId, noGroup, "团队文档");
    add(documents, Item::SharedWithMe, "links", noGroup, "与我共享");
    add(documents, Item::RecycleBin, CloudFileTree::kRecycleBinId, noGroup, "回收站");
    root->loaded = true;

    if (const PendingLoad load = std::exchange(m_pendingLoad, {}); load.callback.receiver())
        loadCloudFileItem(load.path, load.idPath, load.callback);
}
