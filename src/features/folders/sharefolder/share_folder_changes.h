#pragma once

#include "web/calls/page_call.h"

/// Removing and renaming items of shared folders, renaming a shared folder, sharing an item and ending a share.
class ShareFolderChanges
{
public:
    void remove(const PageCall& call);
    void renameCloudFile(const PageCall& call);
    void renameGroup(const PageCall& call);
    /// The service asks the person itself; the page hears the outcome from its pushes.
    void showCancelShareFolderDlg(const PageCall& call);
    /// Shares an item by its link, which the share list then gives with the item.
    void shareFile(const PageCall& call);

private:
    void onRemove(const PageCall& call, bool ok, const RemoveResult& result);
    void onRenameCloudFile(const PageCall& call, bool ok, const RenameResult& result);
    void onRenameGroup(const PageCall& call, bool ok, const RenameGroupResult& result);
    void onShareFile(const PageCall& call, bool ok, const StatusResult& result);
};
