#pragma once

#include "core/helpers/tabs.h"
#include "features/settings/settings_api_handler.h"

#include <QPointer>

class KNarvBoxCloudSettingsDlgJsApi;

/// "cloudsettings.mywindow": the file sync module of the settings pages. Cloud sync of documents, asked before it is
/// turned off, the sync folders and the desktop, and the switches of the service that belong to syncing.
class KWindowsPageHandler : public KCloudSettingsApiHandler
{
    Q_OBJECT

public:
    KWindowsPageHandler(QObject* parent, KxWebViewAsynJSObject* jsObject);

    /// What the person decides in the dialog that asks before cloud sync goes off: true keeps it on. The dialog by
    /// default; tests put their answer in its place.
    using RetainQuestion = std::function<bool(QWidget* parent)>;
    static void setRetainQuestion(RetainQuestion question);

public slots:
    void getCloudFileSyncTitle(KxWebViewJSContext& context);
    void getCloudFileSyncStatus(KxWebViewJSContext& context);
    void setCloudFileSyncStatus(KxWebViewJSContext& context);
    void getRealTimeUploadFuncEnable(KxWebViewJSContext& context);
    void getRealTimeUploadStatus(KxWebViewJSContext& context);
    void setRealTimeUploadStatus(KxWebViewJSContext& context);
    void getAddSyncFolderDlgEnable(KxWebViewJSContext& context);
    void showAddSyncFolderDlg(KxWebViewJSContext& context);
    void getDesktopFileSyncEnable(KxWebViewJSContext& context);
    void showDesktopFileSyncDlg(KxWebViewJSContext& context);
    void showSyncFolderDlg(KxWebViewJSContext& context);
    void getReceiveFileBackupEnable(KxWebViewJSContext& context);
    void showReceiveFileBackupDlg(KxWebViewJSContext& context);
    void openVirtualCloudDiskMyDevice(KxWebViewJSContext& context);
    void getIsNeedRepairOverlayIcon(KxWebViewJSContext& context);
    void doRepairOverlayIcon(KxWebViewJSContext& context);
    void getToDeleteFileSwitchStatus(KxWebViewJSContext& context);
    void supportToDeleteFileWidget(KxWebViewJSContext& context);
    void setToDeleteFileSwitchStatus(KxWebViewJSContext& context);
    void getToDeleteFileGuidePopStatus(KxWebViewJSContext& context);
    void setToDeleteFileGuidePopStatus(KxWebViewJSContext& context);
    void getWorkspaceStatus(KxWebViewJSContext& context);
    void supportSyncFolderLocalBatchDeleteWidget(KxWebViewJSContext& context);
    void getLocalBatchDeleteWidgetSwitchStatus(KxWebViewJSContext& context);
    void setLocalBatchDeleteWidgetSwitchStatus(KxWebViewJSContext& context);
    void getCompanySyncFolderEnable(KxWebViewJSContext& context);

private:
    void onRoamingModeNotify(bool autoSync, const QString& strategy);
    void onReadMsgListArrived(const QMap<QString, QString>& message);
    /// A switch that the service keeps, answered as "result".
    void askFlag(KxWebViewJSContext& context, const QString& method);
    /// Sets one that answers nothing, with "status" from the page's flag.
    void setStatus(KxWebViewJSContext& context, const QString& method);
    void showMainWindowTab(KxWebViewJSContext& context, Tab tab);

    QPointer<KNarvBoxCloudSettingsDlgJsApi> m_jsApi;
};
