#pragma once

#include "features/folders/sharefolder/share_folder_changes.h"
#include "features/folders/sharefolder/share_folder_copy_move.h"
#include "features/folders/sharefolder/share_folder_creation.h"
#include "features/folders/sharefolder/share_folder_events.h"
#include "features/folders/sharefolder/share_folder_listing.h"
#include "features/folders/sharefolder/share_folder_opening.h"
#include "features/folders/sharefolder/share_folder_records.h"
#include "features/folders/sharefolder/share_folder_transfers.h"
#include "platform/web/common_js_api.h"

class ShareFolderWidget;

/// The object behind the shared-folder page. It lists the person's shared folders and their items, acts on them
/// through the cloud service, and tells the page what the service reports about them.
///
/// Each slot accepts the page's call and hands it to the collaborator for its job; a call that waits for the service
/// goes with its request and is answered by the reply, which always comes: a request that could not be sent fails
/// through the same reply.
class ShareFolderJsApi : public zoreroz::KxCommonJsApi
{
    Q_OBJECT

public:
    ShareFolderJsApi(KxWebViewJsApiRunner* runner, ShareFolderWidget* widget);

    /// Hands the options of the request that opened the window to the page; an empty list tells it nothing.
    void notifyDeepLinkOptions(const QStringList& options) { m_events.notifyDeepLinkOptions(options); }

    // The page's records, which sharefolder:: makes.
    static void cloudItemToJson(const narv::drel::CloudItem& item, QJsonObject& record)
    {
        sharefolder::cloudItemToJson(item, record);
    }
    static void cloudItemToJson(const narv::drel::CloudItem& item, JsonTextWriter& record)
    {
        sharefolder::cloudItemToJson(item, record);
    }
    static void appendSortedItems(const GetInfoListResult& result, JsonTextWriter& records)
    {
        sharefolder::appendSortedItems(result, records);
    }
    static void appendGroupLinks(const std::vector<GroupLinkInfo>& links, QJsonArray& records)
    {
        sharefolder::appendGroupLinks(links, records);
    }
    static void appendLinkFolders(const std::vector<FolderLinkInfo>& folders, QJsonArray& records)
    {
        sharefolder::appendLinkFolders(folders, records);
    }
    /// The name that a new document of the page's type code gets.
    static QString defaultNewFileName(int fileType) { return ShareFolderCreation::defaultNewFileName(fileType); }
    /// Asks the service to show its membership guide for \a payGuideType.
    static void showPayGuideWindow(const QString& payGuideType)
    {
        ShareFolderTransfers::showPayGuideWindow(payGuideType);
    }

signals:
    void webPageInitialed();

public slots:
    void onVipInfoChange(const QMap<QString, QString>& info);

    // The page's start and what it lists:
    void notifyWebPageInitialed(KxWebViewJSContext& context);
    void getInfoList(KxWebViewJSContext& context);
    void getLinkInfoList(KxWebViewJSContext& context);
    void getIdentityState(KxWebViewJSContext& context);
    void showUserIdentityDialog(KxWebViewJSContext& context);

    // What the page opens outside itself:
    void openCloudDiskFolder(KxWebViewJSContext& context);
    void openLocalFolder(KxWebViewJSContext& context);
    void webViewShowNormal(KxWebViewJSContext& context);
    void openCloudFile(KxWebViewJSContext& context);
    void openLocalFile(KxWebViewJSContext& context);
    void openCloudFileInCloudDocsPage(KxWebViewJSContext& context);
    void feedback(KxWebViewJSContext& context);

    // Removing, renaming, sharing, and ending a share:
    void remove(KxWebViewJSContext& context);
    void renameCloudFile(KxWebViewJSContext& context);
    void renameGroup(KxWebViewJSContext& context);
    void showCancelShareFolderDlg(KxWebViewJSContext& context);
    void shareFile(KxWebViewJSContext& context);

    // What the service reports about shared folders:
    void onNotifyInviteShareFinished(const QString& groupId);
    void onNotifyShareFolderRemoveItem(const QString& metaId, const QString& groupId);
    void onNotifyShareFolderRemoveItemList(const QStringList& metaIds, const QStringList& groupIds);
    void onNotifyShareFolderLinkGroupRemoved(const QStringList& fileIds);
    void onNotifyDeepLinkOptionList(const QStringList& options);
    void onNotifyShareFolderCreateItem(const QList<narv::drel::CloudItem>& items);
    void onNotifyShareFolderPropertyChange(const QList<narv::drel::CloudItem>& items);
    void onNotifyShareFolderCreateLinkFolderList(const NotifyFileCreationArg& arg);
    void onNotifyShareFolderTransferProgress(const QMap<QString, narv::drel::CloudItem>& itemsById);

    // The facts that the folder pages share (folder_page_facts.h):
    void getElidedText(KxWebViewJSContext& context);
    void getCurrentTime(KxWebViewJSContext& context);
    void getUserTypeList(KxWebViewJSContext& context);

    // Moving files between a shared folder and the disk:
    void batchDownloadOrUpdate(KxWebViewJSContext& context);
    void batchExportFiles(KxWebViewJSContext& context);
    void uploadLocalFile(KxWebViewJSContext& context);
    void uploadLocalFolder(KxWebViewJSContext& context);
    void cancelSyncTask(KxWebViewJSContext& context);
    // Creating items:
    void createFolder(KxWebViewJSContext& context);
    void createLinkFolder(KxWebViewJSContext& context);
    void createNewFile(KxWebViewJSContext& context);
    void createOnlineDocument(KxWebViewJSContext& context);
    void createFolderShareFinished(KxWebViewJSContext& context);
    void createShareFolderDesktopLink(KxWebViewJSContext& context);
    // Copy, move and the clipboard:
    void copyTo(KxWebViewJSContext& context);
    void moveTo(KxWebViewJSContext& context);
    void popupCopyTo(KxWebViewJSContext& context);
    void popupMoveTo(KxWebViewJSContext& context);
    void checkFileCanCopy(KxWebViewJSContext& context);
    void clipboardCopy(KxWebViewJSContext& context);
    void clipboardPaste(KxWebViewJSContext& context);
    void clipboardCheck(KxWebViewJSContext& context);

private:
    /// Hands a call that brings arguments to \a job; one that brings none is answered "input json invalid".
    template <typename Collaborator>
    void withArguments(KxWebViewJSContext& context, Collaborator& collaborator,
                       void (Collaborator::*job)(const PageCall&))
    {
        if (const auto call = PageCall::withArguments(this, context))
            (collaborator.*job)(*call);
    }

    ShareFolderListing m_listing;
    ShareFolderOpening m_opening;
    ShareFolderChanges m_changes;
    ShareFolderCreation m_creation;
    ShareFolderCopyMove m_copyMove;
    ShareFolderTransfers m_transfers;
    ShareFolderEvents m_events;
};
