#pragma once

#include "cloudclient/file_records.h"
#include "features/folders/expiry_close_records.h"
#include "schema/results_types.h"
#include "web/dialogs/common_web_dialog.h"

#include <QPointer>

class PageCall;
class SyncFolderCentralWidget;

/// The object behind the sync-folder page: it lists the person's sync folders, acts on them, and tells the page when
/// the service reports that they changed, when the page flag changes and when the membership does.
class SyncFolderJsApi : public narvboxCommonwebJsApi
{
    Q_OBJECT

public:
    SyncFolderJsApi(KxWebViewJsApiRunner* runner, SyncFolderCentralWidget* centralWidget);

public slots:
    void onVipInfoChange(const QMap<QString, QString>& info);

    // The page's calls. The facts of the page (folder_page_facts.h):
    void getElidedText(KxWebViewJSContext& context);
    void getCurrentTime(KxWebViewJSContext& context);
    void getUserType(KxWebViewJSContext& context);
    void getUserTypeList(KxWebViewJSContext& context);
    void enableShowEduPage(KxWebViewJSContext& context);
    void getMachineInfo(KxWebViewJSContext& context);
    void isCompanyAccount(KxWebViewJSContext& context);
    void enableShowSyncFolderDetailInfo(KxWebViewJSContext& context);
    void getSyncPageFlag(KxWebViewJSContext& context);

    // The folders (sync_folder_js_api.cpp):
    void getSyncFolderList(KxWebViewJSContext& context);
    void getLastChangeFolderInfo(KxWebViewJSContext& context);

    // What the page does with them (sync_folder_page_actions.cpp):
    void doSyncFolderAction(KxWebViewJSContext& context);
    void addSyncLocalFolder(KxWebViewJSContext& context);
    void cancelFolderSync(KxWebViewJSContext& context);
    void modifyLocalSyncFolderPath(KxWebViewJSContext& context);
    void syncCloudFolderToLocalPath(KxWebViewJSContext& context);
    void removeCloudFolder(KxWebViewJSContext& context);
    void getFailureDetails(KxWebViewJSContext& context);
    void openCloudDiskFolder(KxWebViewJSContext& context);
    void openLocalFolder(KxWebViewJSContext& context);
    void onInviteOthersSync(KxWebViewJSContext& context);
    void onCancelShareSyncFolder(KxWebViewJSContext& context);
    void showSyncFolderDetailDlg(KxWebViewJSContext& context);
    /// The company's page that says why its sync folder needs a better privilege.
    void showCompanyPrivilegeDlg(KxWebViewJSContext& context);
    void openPayment(KxWebViewJSContext& context);
    void jumpToLearnMore(KxWebViewJSContext& context);
    void innerOpenUrl(KxWebViewJSContext& context);

    // The membership notices that the person closed (expiry_close_records.h):
    void recordUserCloseBar(KxWebViewJSContext& context);
    void getUserCloseBarInfo(KxWebViewJSContext& context);
    void recordUserCloseInfo(KxWebViewJSContext& context);
    void getUserCloseInfo(KxWebViewJSContext& context);

    // The service's pushes.
    void onNotifyAddSyncFolder(const KSyncFolderInfo& folder);
    void onNotifyCancelFolderSync();
    void onNotifySyncFolderChanged();
    void onNotifySyncFolderItemChange();
    void onNotifySyncFolderDetailChange(const QMap<QString, QString>& actions);
    void slot_notifyActionsMapDefault(const QMap<QString, QString>& actions);

    void onUpdatePageFlag(const QString& flag);

private:
    void onSyncFolderList(const PageCall& call, bool ok, const DrelIpcResult& result);
    void notify(const QString& event, const QVariantMap& payload);

    /// Fixed for the object's life: the records of the page are this person's.
    const QString m_userId;
    QPointer<SyncFolderCentralWidget> m_centralWidget;
    KSyncFolderInfo m_lastAddedFolder;
    ExpiryCloseRecords m_closeRecords;
};
