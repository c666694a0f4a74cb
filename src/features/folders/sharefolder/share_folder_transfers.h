#pragma once

#include "web/calls/page_call.h"

#include <QCoreApplication>

class QWidget;

/// Moving files between a shared folder and the disk: downloads, exports, uploads of a file or a folder, and stopping
/// a transfer. The service does the transfers; their progress reaches the page as the shared folders' pushes. Several
/// items at once are for members; the others are shown the membership guide.
class ShareFolderTransfers
{
    // Its texts have a context of their own in the translation.
    Q_DECLARE_TR_FUNCTIONS(ShareFolderTransfers)

public:
    /// The dialogs that ask where to go open over \a window, which may be null.
    explicit ShareFolderTransfers(QWidget* window);

    /// Asks the service to show its membership guide for \a payGuideType.
    static void showPayGuideWindow(const QString& payGuideType);

    /// Membership is looked at before the call's arguments.
    void batchDownloadOrUpdate(const PageCall& call);
    void batchExportFiles(const PageCall& call);
    void uploadLocalFile(const PageCall& call);
    void uploadLocalFolder(const PageCall& call);
    void cancelSyncTask(const PageCall& call);

private:
    void onUploadLocalFile(const PageCall& call, bool ok, const CreateFileResult& result);
    void onCancelSyncTask(const PageCall& call, bool ok, const KRpcResponse& response);

    QWidget* const m_window;
};
