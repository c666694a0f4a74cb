#pragma once

#include "schema/results_types.h"

#include <QSet>
#include <QString>

class CloudFileTree;
class CloudFolderLoader;

/// Brings the tree into step with what the service reports of single items and groups. It touches only what has been
/// listed before, and ignores the rest.
class CloudTreeUpdater
{
public:
    CloudTreeUpdater(CloudFileTree& tree, CloudFolderLoader& loader);

    /// Has each of these folders listed again.
    void refetch(const QSet<QString>& folderKeys);

    /// False when the item is known already, or its folder is not.
    bool addItem(const narv::drel::CloudItem& item);
    /// False when the item is not known.
    bool updateItem(const narv::drel::CloudItem& item);
    /// The item can no longer be found. Its folder drops it with the next listing, and tells its followers then.
    void removeItemTree(const NotifyFileActionArg& arg);

    void addGroup(const narv::drel::GroupInfo& group);
    void updateGroup(const narv::drel::GroupInfo& group);
    void removeGroup(const std::string& groupId);

    void updateRecycleBin(const NotifyRecycleBinArg& arg);

private:
    CloudFileTree& m_tree;
    CloudFolderLoader& m_loader;
};
