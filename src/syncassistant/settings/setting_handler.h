#pragma once

#include "core/request.h"
#include "platform/web/js_object.h"
#include "schema/results_types.h"
#include "web/calls/page_call.h"

#include <QPointer>
#include <QTimer>

#include <memory>
#include <optional>

class LocalConfigBackup;

namespace narvbox {

class KSyncAssistantWidget;

/// The compact window's settings view, "syncAssist.setting": the cloud-file cache, the start and sync options, the
/// file manager's entries and the pages that the view opens. The service keeps what it shares with other programs;
/// the rest lies in the suite's settings. The slots answer at once, through the page's callback, or not at all for a
/// change that the page reads again.
class KSyncAssistantSettingHandler : public KxWebViewJSApiHandler
{
    Q_OBJECT

public:
    /// \a host is the compact window; it may be null.
    KSyncAssistantSettingHandler(QObject* parent, KxWebViewAsynJSObject* jsObject, KSyncAssistantWidget* host);
    ~KSyncAssistantSettingHandler() override;

    /// Whether the remote switch of one of the file manager's items lets it be offered; on when nothing says.
    static bool queryShellExtSwitch(const QString& key);

public slots:
    // Sync behaviour.
    void getSyncConfigInfo(KxWebViewJSContext& context);
    void getCloudFileSyncStatus(KxWebViewJSContext& context);
    void setCloudFileSyncStatus(KxWebViewJSContext& context);
    void getCloudFileSyncTitle(KxWebViewJSContext& context);
    void getAddSyncFolderDlgEnable(KxWebViewJSContext& context);
    void showAddSyncFolderDlg(KxWebViewJSContext& context);
    void openVelariumBrowser(KxWebViewJSContext& context);
    void openAutoUpdateBox(KxWebViewJSContext& context);
    void showDesktopFileSyncDlg(KxWebViewJSContext& context);
    // The file manager's context menu.
    void getRightMenuItemVisible(KxWebViewJSContext& context);
    void setRightMenuItemVisible(KxWebViewJSContext& context);
    // Starting.
    void getOfficeAssistantAutoRunStatus(KxWebViewJSContext& context);
    void setOfficeAssistantAutoRunStatus(KxWebViewJSContext& context);
    void getOfficeAssistantStartWithNarvStatus(KxWebViewJSContext& context);
    void setOfficeAssistantStartWithNarvStatus(KxWebViewJSContext& context);
    void getOfficeAssistantMiniAutoRunStatus(KxWebViewJSContext& context);
    void setOfficeAssistantMiniAutoRunStatus(KxWebViewJSContext& context);
    void getOfficeAssistantMiniAutoRunEntryVisible(KxWebViewJSContext& context);
    // The cache.
    void getCloudFileCachePath(KxWebViewJSContext& context);
    void changeCacheFolderPath(KxWebViewJSContext& context);
    void getCloudFileCacheSize(KxWebViewJSContext& context);
    void clearCloudFileCache(KxWebViewJSContext& context);
    // The file manager's entries.
    void getCloudDiskEntryVisible(KxWebViewJSContext& context);
    void getDriveCloudDiskEntryVisible(KxWebViewJSContext& context);
    void getNARVDriveMultipleAccountCloudDiskEntry(KxWebViewJSContext& context);
    void setCloudDiskEntryVisible(KxWebViewJSContext& context);
    void setDriveCloudDiskEntryVisible(KxWebViewJSContext& context);
    void openVirtualCloudDiskMyDevice(KxWebViewJSContext& context);
    void openDriveCloudDisk(KxWebViewJSContext& context);
    // Deleting.
    void supportToDeleteFileWidget(KxWebViewJSContext& context);
    void getToDeleteFileSwitchStatus(KxWebViewJSContext& context);
    void setToDeleteFileSwitchStatus(KxWebViewJSContext& context);
    void getDesktopFileSyncEnable(KxWebViewJSContext& context);
    void getTrayIconFlickEnable(KxWebViewJSContext& context);
    void setTrayIconFlickEnable(KxWebViewJSContext& context);
    void setLocalSyncFolderDeleteReminderStatus(KxWebViewJSContext& context);
    void getLocalSyncFolderDeleteReminderStatus(KxWebViewJSContext& context);
    void getLocalDeleteReminderEnable(KxWebViewJSContext& context);
    void setLocalDeleteReminderStatus(KxWebViewJSContext& context);
    void getLocalDeleteReminderStatus(KxWebViewJSContext& context);
    // Overlay icons.
    void getIsNeedRepairOverlayIcon(KxWebViewJSContext& context);
    void doRepairOverlayIcon(KxWebViewJSContext& context);
    void getCompanySyncFolderEnable(KxWebViewJSContext& context);
    // The scene, sleep and the upload tip.
    void getSceneModel(KxWebViewJSContext& context);
    void setSceneModel(KxWebViewJSContext& context);
    void showPreventSleepEntry(KxWebViewJSContext& context);
    void setSyncProcessPreventSleepStatus(KxWebViewJSContext& context);
    void getSyncProcessPreventSleepStatus(KxWebViewJSContext& context);
    void isShowUploadProgressTip(KxWebViewJSContext& context);
    void setShowUploadProgressTip(KxWebViewJSContext& context);
    void getLoadTamselCopywriting(KxWebViewJSContext& context);

    // Pushes.
    void onNoticeArrived(const QMap<QString, QString>& notice);
    void onRoamingModeNotify(bool autoSync, const QString& strategy);
    void onUserInfoChanged();

private:
    /// The upload control that the service imposes: "force_upload", "forbid_upload" or "no_control".
    static QString fileUploadControl();
    /// The call for a request whose answer goes to the page's callback: refused with "error" when no request can be
    /// sent and with "invalid param" when it names no callback.
    std::optional<PageCall> acceptRequest(KxWebViewJSContext& context);
    /// Sends \a request and answers the callback with "ok" and the
    /// entries that \a fields takes from the reply, or with the failure, logged under \a replyName.
    void forward(KxWebViewJSContext& context, const Request<DrelIpcResult>& request, const QString& replyName,
                 std::function<QJsonObject(const DrelIpcResult&)> fields);
    /// The same for a call that has been accepted.
    static void forward(const PageCall& call, const Request<DrelIpcResult>& request, const QString& replyName,
                        std::function<QJsonObject(const DrelIpcResult&)> fields = {});
    /// The same for a reply's one flag, as a JSON boolean under \a answerKey.
    void forwardFlag(KxWebViewJSContext& context, const Request<DrelIpcResult>& request, const QString& replyName,
                     const QString& replyKey, const QString& answerKey);
    /// A change that the service makes without an answer; "error" when it cannot be sent, else \a receipt.
    void sendWithoutReply(KxWebViewJSContext& context, const Request<DrelIpcResult>& request,
                          const QJsonObject& receipt = {});

    void sendCacheSize(const PageCall& call);
    void onGetCloudFileCacheSizeFinished(const PageCall& call, bool ok, const DrelIpcResult& result);
    void onRetryGetCloudFileCacheSize();

    /// Raises a page event, logged under the view's tag.
    void _noticeToWeb(const QString& name, const QString& data);

    QPointer<KSyncAssistantWidget> m_host;
    /// How many times a size that the service could not give yet has been asked for again; never reset.
    int m_cacheSizeRetries = 0;
    QTimer m_cacheSizeRetryTimer;
    /// The size call that waits for the retry.
    std::optional<PageCall> m_cacheSizeCall;
    std::unique_ptr<LocalConfigBackup> m_configBackup;
};

} // namespace narvbox
