#pragma once

#include "core/request.h"
#include "platform/web/common_js_api.h"
#include "platform/web/json_text_writer.h"
#include "schema/results_types.h"
#include "web/calls/page_call.h"

#include <QJsonArray>
#include <QJsonObject>

#include <map>
#include <optional>
#include <string>
#include <vector>

class ShareFolderWidget;

/// An online document that the page asked for, waiting for the service to create it.
struct KOnlineDocumentRequest
{
    int fileType = 0;
    int sourceType = 0;
    QString fileName;
    QString parentId;
    QString groupId;
    PageCall context;
};

/// The object behind the shared-folder page. It lists the person's shared folders and their items, acts on them
/// through the cloud service, and tells the page what the service reports about them.
///
/// A call that waits for the service is kept under the call id of its request and answered by the reply, which always
/// comes: a request that could not be sent fails through the same reply.
class ShareFolderJsApi : public zoreroz::KxCommonJsApi
{
    Q_OBJECT

public:
    ShareFolderJsApi(KxWebViewJsApiRunner* runner, ShareFolderWidget* widget);
    ~ShareFolderJsApi() override;

    /// Hands the options of the request that opened the window to the page; an empty list tells it nothing.
    void notifyDeepLinkOptions(const QStringList& options);

    /// The page's record of an item. Note the crossing: the item's id goes out as "metaid", its file id as "id".
    static void cloudItemToJson(const narv::drel::CloudItem& item, QJsonObject& record);
    /// The same record, written as the text of the object above.
    static void cloudItemToJson(const narv::drel::CloudItem& item, JsonTextWriter& record);
    /// The records of a listing's items, written into an array: folders, then files, then the rest; the newest first
    /// within each.
    static void appendSortedItems(const GetInfoListResult& result, JsonTextWriter& records);
    /// Records of the links to groups; entries of any type but "group" are skipped.
    static void appendGroupLinks(const std::vector<GroupLinkInfo>& links, QJsonArray& records);
    /// Records of the folders that the person shares; items of any origin but "linkfolder" are skipped.
    static void appendLinkFolders(const std::vector<FolderLinkInfo>& folders, QJsonArray& records);
    /// The entry of a reply's map, or the empty text.
    static QString mapValue(const std::map<std::string, std::string>& map, const std::string& key);
    /// The name that a new document of the page's type code gets.
    static QString defaultNewFileName(int fileType);
    static void toUtf8List(const QStringList& texts, std::vector<std::string>& utf8);

    /// Asks the service to show its membership guide for \a payGuideType.
    void showPayGuideWindow(const QString& payGuideType);

signals:
    void webPageInitialed();

public slots:
    void onVipInfoChange(const QMap<QString, QString>& info);

    // The page's start and what it lists (share_folder_listing.cpp):
    void notifyWebPageInitialed(KxWebViewJSContext& context);
    void getInfoList(KxWebViewJSContext& context);
    void getLinkInfoList(KxWebViewJSContext& context);
    void getIdentityState(KxWebViewJSContext& context);
    void showUserIdentityDialog(KxWebViewJSContext& context);

    // What the page opens outside itself (share_folder_opening.cpp):
    void openCloudDiskFolder(KxWebViewJSContext& context);
    void openLocalFolder(KxWebViewJSContext& context);
    void webViewShowNormal(KxWebViewJSContext& context);
    void openCloudFile(KxWebViewJSContext& context);
    void openLocalFile(KxWebViewJSContext& context);
    void openCloudFileInCloudDocsPage(KxWebViewJSContext& context);
    void feedback(KxWebViewJSContext& context);

    // Removing, renaming, and ending a share (share_folder_changes.cpp):
    void remove(KxWebViewJSContext& context);
    void renameCloudFile(KxWebViewJSContext& context);
    void renameGroup(KxWebViewJSContext& context);
    void showCancelShareFolderDlg(KxWebViewJSContext& context);

    // What the service reports about shared folders (share_folder_events.cpp):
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

    // Moving files between a shared folder and the disk (share_folder_transfers.cpp):
    void batchDownloadOrUpdate(KxWebViewJSContext& context);
    void batchExportFiles(KxWebViewJSContext& context);
    void uploadLocalFile(KxWebViewJSContext& context);
    void uploadLocalFolder(KxWebViewJSContext& context);
    void cancelSyncTask(KxWebViewJSContext& context);
    // Creating items (share_folder_creation.cpp):
    void createFolder(KxWebViewJSContext& context);
    void createLinkFolder(KxWebViewJSContext& context);
    void createNewFile(KxWebViewJSContext& context);
    void createOnlineDocument(KxWebViewJSContext& context);
    void createFolderShareFinished(KxWebViewJSContext& context);
    void createShareFolderDesktopLink(KxWebViewJSContext& context);
    // Copy, move and the clipboard (share_folder_copy_move.cpp):
    void copyTo(KxWebViewJSContext& context);
    void moveTo(KxWebViewJSContext& context);
    void popupCopyTo(KxWebViewJSContext& context);
    void popupMoveTo(KxWebViewJSContext& context);
    void checkFileCanCopy(KxWebViewJSContext& context);
    void clipboardCopy(KxWebViewJSContext& context);
    void clipboardPaste(KxWebViewJSContext& context);
    void clipboardCheck(KxWebViewJSContext& context);

protected:
    /// Sends \a request and keeps \a call for \a replySlot, which takes it back with takeContext().
    template <typename Result>
    void sendKept(const PageCall& call, const Request<Result>& request,
                  void (ShareFolderJsApi::*replySlot)(bool, const QString&, const Result&))
    {
        keepContext(request.send(this, replySlot), call);
    }
    /// Keeps \a call under \a callId, in place of one kept there before. An empty id keeps nothing.
    void keepContext(const QString& callId, const PageCall& call);
    /// The call kept under \a callId, no longer kept; none for a reply that nobody waits for.
    std::optional<PageCall> takeContext(const QString& callId);

    /// The window that opened the page; the parent of the dialogs that the page's calls open.
    ShareFolderWidget* shareFolderWidget() const { return m_shareFolderWidget; }

    /// An event for the page, with a compact JSON object.
    void pushEvent(const QString& name, const QJsonObject& payload);

    /// Online documents waiting for their reply, by call id.
    std::map<QString, KOnlineDocumentRequest> m_pendingDocumentRequests;

private:
    void onGetInfoList(bool ok, const QString& callId, const GetInfoListResult& result);
    void onGetLinkInfoList(bool ok, const QString& callId, const GetLinkInfoListResult& result);
    void onUserIdentityInfo(bool ok, const QString& callId, const DrelIpcResult& result);
    void onShowUserIdentityDialog(bool ok, const QString& callId, const DrelIpcResult& result);
    void onRemove(bool ok, const QString& callId, const RemoveResult& result);
    void onRenameCloudFile(bool ok, const QString& callId, const RenameResult& result);
    void onRenameGroup(bool ok, const QString& callId, const RenameGroupResult& result);

    // The replies to the transfers, creations, copies, moves and copy checks above.
    void onUploadLocalFile(bool ok, const QString& callId, const CreateFileResult& result);
    void onCancelSyncTask(bool ok, const QString& callId, const KRpcResponse& response);
    void onCreateFolder(bool ok, const QString& callId, const CreateFolderResult& result);
    void onCreateLinkFolder(bool ok, const QString& callId, const DrelIpcResult& result);
    void onCreateNewFile(bool ok, const QString& callId, const CreateFileResult& result);
    void onCreateOnlineDocumentFinished(bool ok, const QString& callId, const DrelIpcResult& result);
    void onGetCloudFileInfo(bool ok, const QString& callId, const GetCloudFileInfoResult& result);
    void onCopyToFinished(bool ok, const QString& callId, const CopyResult& result);
    void onMoveToFinished(bool ok, const QString& callId, const MoveResult& result);
    void onCheckFileCanCopy(bool ok, const QString& callId, const DrelIpcResult& result);

    /// Calls waiting for a reply, by call id. A call that goes unanswered still gets an empty result.
    std::map<QString, PageCall> m_pendingContexts;
    ShareFolderWidget* const m_shareFolderWidget;
};
