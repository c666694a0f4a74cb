#pragma once

#include "web/calls/page_call.h"

/// What the shared-folder page shows: its start, the items of a shared folder, the person's links and shared folders,
/// and the identity check that sharing may need.
class ShareFolderListing
{
public:
    /// Tells the page after how long it lists the groups again by itself.
    void notifyWebPageInitialed(const PageCall& call);
    void getInfoList(const PageCall& call);
    void getLinkInfoList(const PageCall& call);
    void getIdentityState(const PageCall& call);
    void showUserIdentityDialog(const PageCall& call);

private:
    void onGetInfoList(const PageCall& call, bool ok, const GetInfoListResult& result);
    void onGetLinkInfoList(const PageCall& call, bool ok, const GetLinkInfoListResult& result);
    void onUserIdentityInfo(const PageCall& call, bool ok, const DrelIpcResult& result);
    void onShowUserIdentityDialog(const PageCall& call, bool ok, const DrelIpcResult& result);
};
