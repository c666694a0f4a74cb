#pragma once

#include "core/request.h"
#include "platform/web/common_js_api.h"
#include "platform/web/json_text_writer.h"
#include "schema/results_types.h"
#include "web/calls/page_call.h"

#include <QJsonArray>
#include <QJsonObject>

#include <map>
#include <string>
#include <vector>

class ShareFolderWidget;

/// The object behind the shared-folder page. It lists the person's shared folders and their items, acts on them
/// through the cloud service, and tells the page what the service reports about them.
///
/// A call that waits for the service goes with its request and is answered by the reply, which always comes: a
/// request that could not be sent fails through the same reply.
class ShareFolderJsApi : public zoreroz::KxCommonJsApi
{
    Q_OBJECT

public:
    ShareFolderJsApi(KxWebViewJsApiRunner* runner, ShareFolderWidget* widget);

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

private:
    /// The window that opened the page; the parent of the dialogs that the page's calls open.
    ShareFolderWidget* shareFolderWidget() const { return m_shareFolderWidget; }

    /// An event for the page, with a compact JSON object.
    void pushEvent(const QString& name, const QJsonObject& payload);

    void onGetInfoList(const PageCall& listing, bool ok, const GetInfoListResult& result);
    void onGetLinkInfoList(const PageCall& call, bool ok, const GetLinkInfoListResult& result);
    void onUserIdentityInfo(const PageCall& call, bool ok, const DrelIpcResult& result);
    void onShowUserIdentityDialog(const PageCall& call, bool ok, const DrelIpcResult& result);
    void onRemove(const PageCall& call, bool ok, const RemoveResult& result);
    void onRenameCloudFile(const PageCall& call, bool ok, const RenameResult& result);
    void onRenameGroup(const PageCall& call, bool ok, const RenameGroupResult& result);

    // The replies to the transfers, creations, copies, moves and copy checks above.
    void onUploadLocalFile(const PageCall& call, bool ok, const CreateFileResult& result);
    void onCancelSyncTask(const PageCall& call, bool ok, const KRpcResponse& response);
    void onCreateFolder(const PageCall& call, bool ok, const CreateFolderResult& result);
    void onCreateLinkFolder(const PageCall& call, bool ok, const DrelIpcResult& result);
    void onCreateNewFile(const PageCall& call, bool ok, const CreateFileResult& result);
    void onCreateOnlineDocumentFinished(const PageCall& call, bool ok, const DrelIpcResult& result);
    void onGetCloudFileInfo(const PageCall& call, bool ok, const GetCloudFileInfoResult& result);
    void onCopyToFinished(const PageCall& call, bool ok, const CopyResult& result);
    void onMoveToFinished(const PageCall& call, bool ok, const MoveResult& result);
    void onCheckFileCanCopy(const PageCall& call, bool ok, const DrelIpcResult& result);

    ShareFolderWidget* const m_shareFolderWidget;
};
