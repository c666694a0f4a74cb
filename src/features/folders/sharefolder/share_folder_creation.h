#pragma once

#include "web/calls/page_call.h"

#include <QCoreApplication>

/// Creating things from the shared-folder page: folders, shared folders, empty files, online documents, the lookup of
/// a folder just shared, and a desktop shortcut to the window. The page's names go to the service as they are: it is
/// the service that accepts or refuses them.
class ShareFolderCreation
{
    // Its texts are those of the page's object.
    Q_DECLARE_TR_FUNCTIONS(ShareFolderJsApi)

public:
    /// The name that a new document of the page's type code gets.
    static QString defaultNewFileName(int fileType);

    void createFolder(const PageCall& call);
    void createLinkFolder(const PageCall& call);
    void createNewFile(const PageCall& call);
    void createOnlineDocument(const PageCall& call);
    void createFolderShareFinished(const PageCall& call);
    void createShareFolderDesktopLink(const PageCall& call);

private:
    void onCreateFolder(const PageCall& call, bool ok, const CreateFolderResult& result);
    void onCreateLinkFolder(const PageCall& call, bool ok, const DrelIpcResult& result);
    void onCreateNewFile(const PageCall& call, bool ok, const CreateFileResult& result);
    void onCreateOnlineDocumentFinished(const PageCall& call, bool ok, const DrelIpcResult& result);
    void onGetCloudFileInfo(const PageCall& call, bool ok, const GetCloudFileInfoResult& result);
};
