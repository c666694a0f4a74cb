#pragma once

#include "web/calls/page_call.h"

class KxWebViewContainer;

/// What the shared-folder page opens outside itself: cloud and local folders and files, online documents, the page
/// browser for feedback. Each works at once, and sends nothing that is answered.
class ShareFolderOpening
{
public:
    void openCloudDiskFolder(const PageCall& call);
    void openLocalFolder(const PageCall& call);
    /// Restores the window that shows the page of \a container.
    void webViewShowNormal(const KxWebViewContainer* container);
    void openCloudFile(const PageCall& call);
    void openLocalFile(const PageCall& call);
    void openCloudFileInCloudDocsPage(const PageCall& call);
    void feedback(const PageCall& call);
};
