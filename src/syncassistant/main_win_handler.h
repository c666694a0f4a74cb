#pragma once

#include "platform/web/js_object.h"
#include "schema/results_types.h"
#include "syncassistant/program_icons.h"

#include <QJsonArray>
#include <QPoint>
#include <QPointer>

class PageCall;

namespace narvbox {

class KAutoRepairManager;

/// The compact window's main page handler, "syncAssist.mainwin": the page's calls that list and act on the service's
/// transfer and sync tasks, and the events through which everything that changes outside the page reaches it. The
/// sync-folder detail page serves it too, with its own window as owner.
class KSyncAssistantMainWinHandler : public KxWebViewJSApiHandler
{
    Q_OBJECT

public:
    /// \a owner is the window that shows the page; the page's calls are refused once it has gone.
    KSyncAssistantMainWinHandler(QObject* parent, KxWebViewAsynJSObject* jsObject, QObject* owner);
    ~KSyncAssistantMainWinHandler() override;

    /// Has every sync-folder detail page serve a handler of its own, with its window as owner. Once a process.
    static void serveSyncFolderDetailPages();

    /// The page has loaded: it hears where it was opened from and what the transfer router holds for it.
    void onPageLoadFinished();
    /// The window is shown again: the membership expiry is asked for, unless it is known.
    void requestVipExpireInfo();

    /// The windows of the compact window's own that the page asks for, by the number that travels.
    enum SubDialog { SyncFolderCheck = 0, ShareFolder = 1, ToolPage = 2, MessagePage = 3 };

signals:
    /// A SubDialog.
    void sigNotifyShowSubDlg(int dialog);

public slots:
    // The sync list.
    void getSyncListSummary(KxWebViewJSContext& context);
    void getSyncListTaskIdList(KxWebViewJSContext& context);
    void searchRecord(KxWebViewJSContext& context);
    void getSyncListRecord(KxWebViewJSContext& context);
    void doFileAction(KxWebViewJSContext& context);
    void explorerTo(KxWebViewJSContext& context);
    void showFileConflictDlg(KxWebViewJSContext& context);
    void filePermApproval(KxWebViewJSContext& context);
    void cancelSyncFolderDlg(KxWebViewJSContext& context);
    void openFile(KxWebViewJSContext& context);
    void openFileAction(KxWebViewJSContext& context);
    void openSecretFile(KxWebViewJSContext& context);
    void refreshFileOplog(KxWebViewJSContext& context);
    void getOperHistoryInfo(KxWebViewJSContext& context);
    void getSyncFolderListState(KxWebViewJSContext& context);
    void getFileOplogEntryState(KxWebViewJSContext& context);
    void getProgramIcon(KxWebViewJSContext& context);
    void getDesktopSyncState(KxWebViewJSContext& context);
    void enableShowSyncFolderDetailInfo(KxWebViewJSContext& context);
    void enterFolder(KxWebViewJSContext& context);
    void leaveFolder(KxWebViewJSContext& context);

    // What the page shows around the list.
    void getMsgEntryStatus(KxWebViewJSContext& context);
    void getUnreadMsgCount(KxWebViewJSContext& context);
    /// Shows the window's account panel ("visible"), or lets it go once the pointer has left it.
    void showVipPrivilegesPanel(KxWebViewJSContext& context);
    void getVipExpiredInfoList(KxWebViewJSContext& context);
    void getCompanyVipInfo(KxWebViewJSContext& context);
    void getCompanyInfo(KxWebViewJSContext& context);
    void getValueFromVltcomb(KxWebViewJSContext& context);
    void getNARVDriveDisplayName(KxWebViewJSContext& context);
    void isNeedBlockEnterprise(KxWebViewJSContext& context);

    // Windows that the page opens.
    void openToolBox(KxWebViewJSContext& context);
    void openMessagePanel(KxWebViewJSContext& context);
    void openMsgChannel(KxWebViewJSContext& context);
    void openSyncFolder(KxWebViewJSContext& context);
    void openShareFolder(KxWebViewJSContext& context);
    void openSearchPage(KxWebViewJSContext& context);
    void sendCrossPageMsg(KxWebViewJSContext& context);
    void supportSyncAssistantOpt(KxWebViewJSContext& context);
    void openCloudDisk(KxWebViewJSContext& context);
    void openDlgWithUrl(KxWebViewJSContext& context);
    void openInnerUrl(KxWebViewJSContext& context);
    void showBannerRecommandDlg(KxWebViewJSContext& context);
    void showMyCloudDlg(KxWebViewJSContext& context);
    void showSyncFolderDetailDlg(KxWebViewJSContext& context);
    void showFuncNotAvailableTips(KxWebViewJSContext& context);
    // The alias module's pages; nothing opens them while that module is not installed.
    void openTamselSetting(KxWebViewJSContext& context);
    void openTamselStartPage(KxWebViewJSContext& context);
    void openTamselSyncFolder(KxWebViewJSContext& context);

    /// What the approval window reported when it ended: a JSON object whose "text" the person is shown.
    void onDownloadApprovalResult(const QString& result);

    // The answers of the cancel-sync dialog.
    void onOkBtnClicked();
    void onCancelBtnClicked();
    void onCloseBtnClicked() { onCancelBtnClicked(); }

    // Notices from outside the page.
    void onNoticeArrived(const QMap<QString, QString>& notice);
    void onNotifyActionsMapDefault(const QMap<QString, QString>& actions);
    void onLoginStatusChanged(bool loggedIn);
    void onUserInfoChanged();
    void onEventNotify(const QString& event);
    void onSourceFrom(const QString& source);
    void onChangeTransferStatus(int status);
    void onMainWinInfoCollect();
    void onMsgChannelTabUnreadInfo(quint64 unread, quint64 total);
    void onUnshownMsgFlagChanged(bool unshown);
    void onMsgCenterV2SwitchChanged(bool enable);
    void onMsgIconEnableChanged(bool enable);
    void onMsgIconPointEnableChanged(bool enable);

private:
    /// Answers "invalid webview" and logs \a name when the owner has gone.
    bool refuseWithoutOwner(KxWebViewJSContext& context, const QString& name);
    /// The call unless the owner has gone ("invalid webview", logged under \a name) or it names no callback.
    std::optional<PageCall> acceptWithCallback(KxWebViewJSContext& context, const QString& name);
    void sendTaskIdList(const PageCall& call, int beginOffset, int endOffset, int filter, const QString& searchKey,
                        const QString& parentTaskId);

    void onSyncAssistantGetTotalStatus(const PageCall& call, bool ok, const DrelIpcResult& result);
    void onSyncAssistantGetTaskInfo(const PageCall& call, bool ok, const DrelIpcResult& result);
    void onSyncAssistantDoAction(const PageCall& call, bool ok, const DrelIpcResult& result);
    void onTransFileExplorerTo(const PageCall& call, bool ok, const DrelIpcResult& result);
    void onTransOpenFile(const PageCall& call, bool ok, const DrelIpcResult& result);
    void onSyncAssistantGetOpHistoryInfo(const PageCall& call, bool ok, const DrelIpcResult& result);
    void onSyncFolderListState(const PageCall& call, bool ok, const DrelIpcResult& result);
    void onGetFileOplogEntrySwitchState(bool ok, const QString& callId, const DrelIpcResult& result);
    void onGetVipExpireInfoExFinished(bool ok, const QString& callId, const DrelIpcResult& result);
    void onGetFileInfoForPermApproval(bool ok, const QString& callId, const DrelIpcResult& result);
    void onGetFilePermissionApproval(bool ok, const QString& callId, const DrelIpcResult& result);
    void onGetCompanyVipInfoFinished(bool ok, const QString& callId, const DrelIpcResult& result);

    /// The first task of \a items that failed to sync may start a silent repair, once in each run of failures.
    void checkAutoRepair(const QJsonArray& items);
    void ensureAutoRepairManager();
    /// Once a repair has ended, the tasks that failed are tried again.
    void retryAllNetworkErrorTaskAfterRepair();
    void onAutoRepairRetryFinished(bool ok, const QString& callId, const DrelIpcResult& result);
    /// Starts the diagnostic tool for a link of a sync error whose cause may be the network: the tool checks and
    /// repairs, then offers the person to try the tasks that failed again. False when the link is no such link, the
    /// tool is off or it did not start.
    bool _tryLaunchDiagnosticTool(const QString& text);
    /// Has the tool's answer reach this handler; the tasks are tried again when it is the answer of one of its own
    /// launches and the person agreed.
    bool _registerDiagnosticNotify();
    void onRetryAllNetworkErrorTask(bool ok, const QString& callId, const DrelIpcResult& result);

    /// Raises a page event; \a data is JSON text or empty.
    void _noticeToWeb(const QString& name, const QString& data = {});
    void _noticeToWeb(const QString& name, const QJsonObject& data);
    void _noticeMsgEntryStatusChangeToWeb();
    void _noticeUnreadMsgCount(int count);
    void _noticeChangeTransferPage(int show);
    /// Tells the page whether the diagnostic tool may be offered, as the launch would have it now.
    void _noticeDiagnosticToolSwitch();
    /// The "Operation tips" box; an empty text says that the file has changed or gone.
    void _showFileChangedTips(const QString& text = {});
    void _showOperationFailedTips();
    /// A short note over the owner's window.
    void _showToast(const QString& text);
    /// Logs what went wrong and tells the person to try later.
    void _showServiceErrorToast(const QString& logText);

    QWidget* ownerWidget() const;
    void showCancleSyncFolderTipsDlg(const QString& localPath, int type);
    /// The usage event of a button of the page; "entrance" only for those that navigate.
    void postClick(const QString& event, const QString& button, bool navigation = true) const;
    /// Posts the click, then opens \a dialog, or the sign-in when nobody is signed in.
    void openSignedInDialog(KxWebViewJSContext& context, const QString& name, const QString& button, SubDialog dialog);

    QPointer<QObject> m_owner;
    QPointer<QWidget> m_bannerDialog;
    /// The task whose record the person wants to remove, as the service described it, and where the pointer was.
    struct PendingCancel
    {
        QPoint cursor;
        QString syncTaskId;
        QString localPath;
        int type = 0;
    } m_pendingCancel;
    ProgramIcons m_programIcons;
    QPointer<KAutoRepairManager> m_autoRepair;
    /// The codes that the diagnostic tool was given by this handler, oldest first, each of which its answer repeats.
    QStringList m_launchedRepairCodes;
    /// A repair was tried for the failures that are there now; the service's total with no failure ends that run.
    bool m_repairTried = false;
    bool m_pageLoaded = false;
    bool m_vipExpireInfoFetched = false;
    /// Names this page in the messages that it sends to the others, which the service sends back to it as well.
    const QString m_crossPageSender;
};

} // namespace narvbox
