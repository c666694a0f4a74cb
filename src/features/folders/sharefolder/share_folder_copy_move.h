#pragma once

#include "web/calls/page_call.h"

/// Copying and moving from the shared-folder page, the check before a file is copied, and the clipboard.
class ShareFolderCopyMove
{
public:
    void copyTo(const PageCall& call);
    void moveTo(const PageCall& call);
    // The service picks the target of these itself and tells nobody how it went.
    void popupCopyTo(const PageCall& call);
    void popupMoveTo(const PageCall& call);
    void checkFileCanCopy(const PageCall& call);
    void clipboardCopy(const PageCall& call);
    void clipboardCheck(const PageCall& call);

private:
    void onCopyToFinished(const PageCall& call, bool ok, const CopyResult& result);
    void onMoveToFinished(const PageCall& call, bool ok, const MoveResult& result);
    void onCheckFileCanCopy(const PageCall& call, bool ok, const DrelIpcResult& result);
};
