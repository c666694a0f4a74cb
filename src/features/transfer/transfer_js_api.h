#pragma once

#include "core/helpers/tabs.h"
#include "features/transfer/transfer_icons.h"
#include "platform/web/js_object.h"
#include "web/calls/page_call.h"

#include <QJsonObject>
#include <QPointer>
#include <QTimer>

class FileTransferWidget;
class KxWebViewContainer;

/// The object "clientAPI" behind the transfer page: it lists and controls the person's transfers through the cloud
/// service, opens what they brought, follows the main window's tab and state, and tells the page of the service's
/// pushes. It passes the service's task records through as they are.
class KFileTransferWebviewJsApi : public KxWebViewAsynJSObject
{
    Q_OBJECT

public:
    /// The error code of a failed task that stopped on a conflict of versions.
    static constexpr int kConflictError = 2;

    /// The container is parent and runner.
    explicit KFileTransferWebviewJsApi(KxWebViewContainer* container);
    ~KFileTransferWebviewJsApi() override;

    void setWidget(FileTransferWidget* widget);

    /// The page host has shown the loaded page.
    void onPageShown();
    /// Refreshes the space figures on the transfer tab, while somebody is signed in.
    void startStorageTimer();
    void requestStorageInfo();
    /// Tells the service whether the person looks at the transfers.
    void sendTransferUiCommand(bool show);
    void notifyShowErrorList(bool show);
    /// Withdraws the page's interest in task pushes.
    void unsubscribeTransNotify();

    static QString getUserId();
    static QJsonObject errorActions();

    Q_INVOKABLE void showFileVersionConflictDlg(KxWebViewJSContext& context, const QJsonObject& fileInfo);

public slots:
    // The transfer list: the task records come from the service and go to the page unchanged.
    void getTransFileListInfo(KxWebViewJSContext& context);
    void getTransTaskOffset(KxWebViewJSContext& context);
    void doTransFileAction(KxWebViewJSContext& context);
    void subscribeTransNotify(KxWebViewJSContext& context);
    void showErrorList(KxWebViewJSContext& context);
    void getTransErrorActions(KxWebViewJSContext& context);
    void handleTransErrorAction(KxWebViewJSContext& context);

    // Storage, limits and membership.
    void getVipType(KxWebViewJSContext& context);
    void upgradeVip(KxWebViewJSContext& context);
    void getCloudSpaceSize(KxWebViewJSContext& context);
    void getPlusStatus(KxWebViewJSContext& context);
    void getOverSize(KxWebViewJSContext& context);
    void getFileSizeLimit(KxWebViewJSContext& context);
    void getSyncFolder(KxWebViewJSContext& context);
    void getFilenumInSyncFolder(KxWebViewJSContext& context);
    void upgradePlusVip(KxWebViewJSContext& context);
    void getProductVersion(KxWebViewJSContext& context);
    void enableCloudPrivilegeV2(KxWebViewJSContext& context);
    // The page may ask for the configuration centre's privileges and values; the answer has no field.
    void getVltPrivilege(KxWebViewJSContext& context);
    void getValueFromVltcomb(KxWebViewJSContext& context);

    // Opening what was transferred.
    void openLocalFileAction(KxWebViewJSContext& context);
    void openCloudDiskFileAction(KxWebViewJSContext& context);
    void openFileAction(KxWebViewJSContext& context);
    void saveAsMyCloudDoc(KxWebViewJSContext& context);
    void getIcon(KxWebViewJSContext& context);

    // Ways out of the list.
    void openCloudDisk(KxWebViewJSContext& context);
    void openSetupAction(KxWebViewJSContext& context);
    void openUrl(KxWebViewJSContext& context);
    void openCloudSpacePage(KxWebViewJSContext& context);

    void onSelectTab(Tab current, Tab previous);
    /// Nothing on the transfer page depends on the workspace.
    void onCurrentWorkspaceChanged(const QString& workspaceId, const QString& companyId);

private:
    /// A call that names its callback, while the page host lives.
    std::optional<PageCall> acceptRequest(KxWebViewJSContext& context, const char* slot, bool signedIn = false);
    /// Asks for the conflict dialog of the file of the record \a fileInfo.
    void showConflictOf(const PageCall& call, const QJsonObject& fileInfo);
    void noticeToWeb(const QString& event, const QString& json) const;
    void noticeToWeb(const QString& event, const QJsonObject& data) const;
    void leaveTransfers();

    void onNoticeArrived(const QMap<QString, QString>& notice);
    void onNotifyActionsMapDefault(const QMap<QString, QString>& actions);
    void onUserVipInfoChanged(const QMap<QString, QString>& info);
    void onGetCloudStorageFinished(bool ok, const QString& callId, const KRpcResponse& response);
    void onMainWindowHidden();
    void onMainWindowShowToFront();
    void onShowTransferError();
    void onSourceFrom(const QString& source);
    void onServiceBack();

    void onTransFileExplorerTo(const PageCall& call, bool ok, const DrelIpcResult& result);
    void onTransOpenFile(const PageCall& call, bool ok, const DrelIpcResult& result);
    void onGetUserPrivilegeData(const PageCall& call, bool ok, const DrelIpcResult& result);
    void openPrivateFolder();

    QPointer<FileTransferWidget> m_widget;
    QTimer m_storageTimer;
    Tab m_currentTab;
    bool m_pageReady = false;
    bool m_showErrorPending = false;
    bool m_unsubscribed = false;
    TransferIcons m_icons;
};
