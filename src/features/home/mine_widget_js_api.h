#pragma once

#include "core/helpers/tabs.h"
#include "platform/cloud/codec.h"
#include "platform/web/js_object.h"
#include "schema/results_types.h"

#include <QHash>
#include <QPointer>

class KDesktopPluginLoader;
class KxWebViewContainer;
class NarvBoxCommonWebDialog;
class PageCall;

/// The object "clientAPI" of the home page: the account, this device, the sync folders and the cloud drive for the
/// page, and the notices about them as named events.
class KNewMineWidgetJsApi : public KxWebViewAsynJSObject
{
    Q_OBJECT

public:
    explicit KNewMineWidgetJsApi(KxWebViewContainer* container);

signals:
    /// The page asks for one of Narvbox's windows, by its Tab number.
    void sigNotifyShowDlg(Tab type, int param = 0);
    /// The page asks for the desktop-sync window, from its active guide or from its entry.
    void sigShowDeskSyncDlg(bool fromGuide);
    /// The page has drawn its first picture.
    void sigRenderFinished();

public slots:
    // The account.
    void getUserType(KxWebViewJSContext& context);
    void getUserGuideInfo(KxWebViewJSContext& context);
    void isCompanyAccount(KxWebViewJSContext& context);
    void getPlusStatus(KxWebViewJSContext& context);
    void addVipTypeChangeListener(KxWebViewJSContext& context);
    void getEncryptedHDID(KxWebViewJSContext& context);

    // Devices and sync folders.
    void getDeviceListInfo(KxWebViewJSContext& context);
    void getSyncFolderCount(KxWebViewJSContext& context);
    void getSyncFolderStatus(KxWebViewJSContext& context);
    void getDeskSyncStatus(KxWebViewJSContext& context);
    /// Answers later with the number of the desktop's files and their size, in "fileCount" and "fileSize".
    void scanDesktopFiles(KxWebViewJSContext& context);

    // Switches of the page.
    void isSupportSyncAssistant(KxWebViewJSContext& context);
    void isDocCollectionEntryVisible(KxWebViewJSContext& context);
    void showDeskSync(KxWebViewJSContext& context);
    void checkAppModeSupportByAppid(KxWebViewJSContext& context);
    void checkFuncSupportByAppid(KxWebViewJSContext& context);
    /// Whether a notes site is configured, without which the notes cannot open.
    void isNoteEntryVisible(KxWebViewJSContext& context);

    // Launches.
    void notifyRenderFinshed(KxWebViewJSContext& context);
    void openCloudDisk(KxWebViewJSContext& context);
    void showMyCloudDlg(KxWebViewJSContext& context);
    void openPrivateFolder(KxWebViewJSContext& context);
    void innerOpenUrl(KxWebViewJSContext& context);
    void runTessary(KxWebViewJSContext& context);
    /// Opens the payment window with the page's arguments, its "csource" first.
    void paymentOpen(KxWebViewJSContext& context);
    void startMailAttachment(KxWebViewJSContext& context);
    /// Whether the mail-attachment application is installed and the service can hand it attachments.
    void checkMailAttachment(KxWebViewJSContext& context);
    void showAddDeviceDlg(KxWebViewJSContext& context);
    void showNoteDlg(KxWebViewJSContext& context);
    void showFileShareDlg(KxWebViewJSContext& context);
    void showSyncFolderDlg(KxWebViewJSContext& context);
    /// "page": "qq", "wechat" or "download", the radar's source to open on.
    void showFileRadarDlg(KxWebViewJSContext& context);
    void showDeskSyncDlg(KxWebViewJSContext& context);
    void openShareFolder(KxWebViewJSContext& context);

    // The desktop organiser (mine_desktop_plugin.cpp): whether it is offered, and its start, which fetches it first
    // when it is not installed.
    void isDesktopEntryVisible(KxWebViewJSContext& context);
    void isDesktopBannerEntryVisible(KxWebViewJSContext& context);
    void startDesktopPlugin(KxWebViewJSContext& context);

    // The banner.
    void getBannerConfig(KxWebViewJSContext& context);
    void showBannerRecommandDlg(KxWebViewJSContext& context);

    // Notices from the cloud service and the home page widget.
    void onUserVipInfoUpdate();
    void onLoginStatusChanged(bool isLogin);
    void onEventNotify(const QString& event);
    void onNotifyActionsMapDefault(const QMap<QString, QString>& actions);
    void onReadMsgListArrived(const QMap<QString, QString>& message);
    void onSyncStateChanged(int state, int count);
    void onNotifyUpdateUserInfo();
    void onNotifyUpdateDeviceList();

private:
    void requestOnlineDevices();
    void onGetOnlineDevicesInfo(bool ok, const QString& callId, const DrelIpcResult& result);
    void onGetSyncFolderCountFinish(const PageCall& call, bool ok, const DrelIpcResult& result);
    void onGetSyncFolderBaseInfoFinished(const PageCall& call, bool ok, const DrelIpcResult& result);
    void onQueryDesktopSyncSwitchState(const PageCall& call, bool ok, const QueryDesktopSyncSwitchStateResult& result);
    void onRedirectUrlResponse(bool ok, const QString& callId, const KRpcResponse& response);
    void onGetMethodList(const PageCall& call, bool ok, const DrelIpcResult& result);

    /// Made on first use.
    KDesktopPluginLoader* desktopPluginLoader();

    /// To the page function that the page named for \a event, or else to the event's listeners.
    void notify(const QString& event, const QJsonObject& data) const;

    /// The page's functions for events, by event name.
    QHash<QString, QString> m_listeners;
    /// From the last good answer about desktop sync.
    bool m_deskSyncSwitchState = false;
    /// A request for the online devices has not been answered yet.
    bool m_devicesOnTheirWay = false;
    QPointer<NarvBoxCommonWebDialog> m_bannerRecommendDlg;
    KDesktopPluginLoader* m_desktopPluginLoader = nullptr;
};
