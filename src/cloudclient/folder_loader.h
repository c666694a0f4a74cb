#pragma once

#include "cloudclient/file_tree.h"

#include <QObject>

class GetGroupInfoListResult;
class GetInfoListResult;

template <typename Result>
class Request;

/// Asks the service for the children of folders, merges the answers into the tree and tells those who follow a folder.
class CloudFolderLoader : public QObject
{
    Q_OBJECT

public:
    explicit CloudFolderLoader(CloudFileTree& tree);

    /// See KCloudFileProxy::loadCloudFileItem().
    bool loadCloudFileItem(const QString& path, const QString& idPath, const FolderCallback& callback);
    /// Lists an ordinary folder. Without \a needSync the service answers with what it already knows.
    void getInfoList(const CloudItemPtr& folder, bool needSync);

private:
    struct PendingLoad
    {
        QString path;
        QString idPath;
        FolderCallback callback;
    };

    CloudItemPtr findOrCreateFolder(const QStringList& names, const QStringList& keys);
    void loadChildren(const CloudItemPtr& folder);
    void getGroupInfoList(const CloudItemPtr& folder);
    void getLinks(const CloudItemPtr& folder);
    void getRecycleBinList(const CloudItemPtr& folder);
    void sendListing(const Request<GetInfoListResult>& request, const CloudItemPtr& folder);

    void onGetInfoList(const CloudItemPtr& folder, bool ok, const GetInfoListResult& result);
    void onGetGroupInfoList(const CloudItemPtr& folder, const GetGroupInfoListResult& result);
    void buildVirtualFolders(const CloudItemPtr& root, const GetGroupInfoListResult& result);

    CloudFileTree& m_tree;
    /// The latest load that was asked for before the user's groups were known.
    PendingLoad m_pendingLoad;
};
