#pragma once

#include "features/history/file_state_monitor.h"
#include "schema/results_types.h"
#include "web/calls/page_call.h"
#include "web/hosts/web_js_object_base.h"

#include <QMap>
#include <QTimer>

#include <optional>

/// The kinds of the history page's calls that wait for the service; the first three are also the operations.
enum HistoryCallKind {
    HistoryCall_None = 0,
    HistoryCall_SaveAs = 1,
    HistoryCall_Recovery = 2,
    HistoryCall_UploadNewVersion = 3,
    HistoryCall_LimitFreeConfig = 4,
    HistoryCall_ServerTimeNow = 5,
    HistoryCall_FeatureSupports = 6,
    HistoryCall_OnlineFileSaveAs = 7,
};

/// What a page call that waits for the service needs of its reply, and the id of the request whose reply counts.
struct HistoryPendingCall
{
    QMap<QString, QString> params;
    QString callId;
};

/// The account's membership, as the history dialogs read it.
namespace history {
QStringList historyUserTypeList();
QString historyUserType();
/// Bit 0 a plinth member, 1 a member, 2 the type 14, 3 a super member, 4 a company user.
int historyVipFlags();
/// Asks the service to offer the membership; nothing comes back.
void historyShowUpgradeVip(const QString& payConfig, const QString& extra);
void serveFolderSelector();
} // namespace history

/// The object "clientAPI" of the history page: it lists nothing itself (the page asks the platform for the versions),
/// but recovers, saves and uploads versions, follows their transfers, and answers for the membership, the skin and
/// the dialog around the page.
class KHistoryDialogJsObj : public NarvBoxWebJsObjectBase
{
    Q_OBJECT

public:
    KHistoryDialogJsObj(QObject* parent, KxWebViewJsApiRunner* container);
    ~KHistoryDialogJsObj() override;

    KHistoryFileStateMonitor* monitor() { return &m_monitor; }

    void notifyToWeb(const QString& event, const QString& data);
    /// Ends an operation of that kind: its pending call and its task go, and the page hears its result.
    void notifyOperationResult(int kind, int resultCode, const QString& resultDetails);
    HistoryPendingCall takePendingCall(int kind) { return m_pendingCalls.take(kind); }
    void startCurrentOperation();

signals:
    void sigSetDlgOperable(bool operable);
    void sigShowUpgradeVipWidget(const QString& source, int limitFreeCount);
    void sigShowLimitFreeFlag();

public slots:
    void getCurSkin(KxWebViewJSContext& context);
    void getSkinIcon(KxWebViewJSContext& context);
    void getFileIcon(KxWebViewJSContext& context);
    void setDlgOperable(KxWebViewJSContext& context);
    void loadFinished(KxWebViewJSContext& context);
    /// Closes the dialog, whose title bar is part of the page.
    void close(KxWebViewJSContext& context);
    void preview(KxWebViewJSContext& context);
    void openFile(KxWebViewJSContext& context);
    void saveAs(KxWebViewJSContext& context);
    void recovery(KxWebViewJSContext& context);
    void uploadNewVersion(KxWebViewJSContext& context);
    void feedback(KxWebViewJSContext& context);
    void cancel(KxWebViewJSContext& context);
    void getHistoryVersionConfig(KxWebViewJSContext& context);
    void getUserVipType(KxWebViewJSContext& context);
    void showUpgradeVipWidget(KxWebViewJSContext& context);
    void getServerTimeNow(KxWebViewJSContext& context);
    void enableHistoryVerisonLimitFree(KxWebViewJSContext& context);
    void getOnlineFileFuncEntryVisible(KxWebViewJSContext& context);
    void onlineFileSaveAs(KxWebViewJSContext& context);

    void onSkinChanged();
    void onCheckUploadLimitBubbleVisible(const QString& filePath);
    void onDelayCheckLimitBubbleShown();
    void onVipInfoChanged();
    void onModalSelectSaveasPathFinished(const QString& result);

protected:
    QString refreshOnShowEventName() const override { return QStringLiteral("History.Event.RefreshOnShow"); }

private:
    void onFilesChanged(const NotifyFilePropertyArg& changes);
    void onFileStateChanged(const QString& state);
    void onFileMonitorEnd(int code);
    void onFileTaskCancelFinsiehd(bool ok);
    void onCheckFileDirtyStateFinished(bool ok, const QString& callId, const DrelIpcResult& result);
    void onHistoryVersionRecoverFinished(bool ok, const QString& callId, const DrelIpcResult& result);
    void onHistoryVersionSaveAsFinished(bool ok, const QString& callId, const DrelIpcResult& result);
    void onHistoryVersionUploadNewFileFinished(bool ok, const QString& callId, const DrelIpcResult& result);
    void onOnlineFileSaveAsFinished(bool ok, const QString& callId, const DrelIpcResult& result);
    void onGetUploadLimitBubbleShownFinished(bool ok, const QString& callId, const DrelIpcResult& result);

    void sendHistoryVersionSaveAs();
    void sendHistoryVersionRecover();
    void sendHistoryVersionUploadNewFile();
    /// Sends the request of an operation whose task \a started began; ends the operation when either fails.
    void sendOperation(int kind, bool started, const QString& method, const QStringList& keys,
                       void (KHistoryDialogJsObj::*reply)(bool, const QString&, const DrelIpcResult&));
    /// The task of \a kind takes the monitor's place; an operation whose task it replaces ends as failed.
    void taskStarted(int kind);
    void answerPendingCancel(bool ok);
    QWidget* parentWidget() const;

    QString m_newVersionFilePath;
    QTimer m_limitBubbleTimer;
    QString m_limitBubbleFilePath;
    std::optional<PageCall> m_pendingCancel;
    int m_currentKind = HistoryCall_None;
    /// The operation whose task the monitor follows.
    int m_taskKind = HistoryCall_None;
    QMap<int, HistoryPendingCall> m_pendingCalls;
    KHistoryFileStateMonitor m_monitor;
    int m_limitFreeCount = -1;
    QStringList m_cloudFeatures;
};
