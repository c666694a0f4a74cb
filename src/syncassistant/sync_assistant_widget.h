#pragma once

#include "platform/ui/widgets/delay_init.h"
#include "schema/results_types.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

class KNarvBoxEnterpriseUserTrayMenu;
class KNarvboxPersonalTrayMenu;
class NarvBoxUserInfoMenu;
class PageHost;
class ShareFolderWidget;
class SyncFolderDlgMgr;

namespace narvbox {

class KSyncAssistantErrorWidget;
class KSyncAssistantJsApi;
class KSyncAssistantLoadingWidget;
class KSyncAssistantMsgWidget;
class KSyncAssistantToolWidget;

/// The whole of the main window in the sync-assistant mode: the assistant's page, with a skeleton while it loads and an
/// error page when it does not, and the windows that the page opens. A failed load is tried again once by itself,
/// alternating between the page's two addresses; the person may try again, which may also rebuild the browser.
class KSyncAssistantWidget : public KLiteUiDelayInit<QWidget>
{
    Q_OBJECT

public:
    enum SyncAssisLoadStatus { Load_Finished = 1, Load_Failed = 2, Load_Timeout = 3, Load_RenderFinished = 4 };
    Q_ENUM(SyncAssisLoadStatus)
    enum SyncAssistLoadScene {
        Load_Default = 0,
        Load_RetryButtonClick = 1,
        Load_RenderTerminate = 2,
        Load_AutoRetry = 3
    };
    Q_ENUM(SyncAssistLoadScene)

    static constexpr const char* kPagePath = "mui/default/html/syncassistant/index.html";

    explicit KSyncAssistantWidget(QWidget* parent = nullptr);
    ~KSyncAssistantWidget() override;

    /// Shows the widget and loads the page, unless it is there or on its way.
    void showAndLoad();
    void reload(SyncAssistLoadScene scene);

    /// Opens the shared-folder window with \a options, or closes it.
    void showShareFolderWidget(bool show, const QStringList& options);
    /// Asks the service to offer the sync folders that do not sync, for the caller that \a param names (Base64 JSON).
    void checkUnsyncFolders(const QString& param);
    /// The message page, shown and raised; nothing while nobody is signed in.
    void showMessagePage();
    /// Shows the account panel of the signed-in account at the window's corner (\a visible), or lets it go once the
    /// pointer has left it and the page's account button above it.
    void showUserPanel(bool visible);
    quint32 unreadMsgCount() const { return m_unreadMsgCount; }

    KSyncAssistantJsApi* jsApi() const { return m_jsApi; }
    PageHost* pageHost() const { return m_host; }
    KSyncAssistantErrorWidget* errorPage() const { return m_errorPage; }
    KSyncAssistantMsgWidget* messagePage() const { return m_msgPage; }
    KSyncAssistantToolWidget* toolPage() const { return m_toolPage; }
    // The account panels, each made when first shown.
    NarvBoxUserInfoMenu* userInfoMenu() const;
    KNarvBoxEnterpriseUserTrayMenu* enterprisePanel() const;
    KNarvboxPersonalTrayMenu* personalPanel() const;

signals:
    void sigMainWinInfoCollect();

private slots:
    void onLoadFailed();
    void onPageShown();
    void onLoadFinishedWithCode(const QUrl& url, int code);
    void onLoadFinished(bool ok);
    void onLoadError(const QString& url, const QString& message, int code, bool& handled);
    void onRenderFinshed();
    void onReloadBtnClicked();
    void onCloseBtnClicked();
    void onNotifyShowSubDlg(int dialog);
    void onMsgChannelTabUnreadInfo(quint64 unread, quint64 total);
    void onShowFolderShareTab();
    void onLoginStatusChanged(bool loggedIn);
    void onCheckMouseTimeout();
    void _onGetSpaceInfoConfig(bool ok, const QString& callId, const DrelIpcResult& result);

protected:
    void delayInit() override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createWebContainer();
    void rebuildWebContainerIfNeed(SyncAssistLoadScene scene);
    void createMessagePage();
    void subscribeNotify();
    enum class PanelMode { Classic, Personal, Enterprise };
    PanelMode panelMode() const;
    void createUserInfoMenu();
    void createEnterprisePanel();
    void createPersonalPanel();
    void showPanel(QMenu* panel);
    void startHideCheck(QMenu* panel);
    void startMouseCheck();
    /// Posts the outcome of one load with what is known of it, and starts the record of the next.
    void _onSendLoadResult(SyncAssisLoadStatus status);

    QWidget* m_frame = nullptr;
    PageHost* m_host = nullptr;
    KSyncAssistantJsApi* m_jsApi = nullptr;
    KSyncAssistantLoadingWidget* m_loadingPage = nullptr;
    KSyncAssistantErrorWidget* m_errorPage = nullptr;
    QPointer<SyncFolderDlgMgr> m_syncFolderDlgMgr;
    QPointer<ShareFolderWidget> m_shareFolderWidget;
    KSyncAssistantMsgWidget* m_msgPage = nullptr;
    KSyncAssistantToolWidget* m_toolPage = nullptr;
    QPointer<NarvBoxUserInfoMenu> m_userInfoMenu;
    QPointer<KNarvBoxEnterpriseUserTrayMenu> m_enterprisePanel;
    QPointer<KNarvboxPersonalTrayMenu> m_personalPanel;
    QTimer* m_mouseCheckTimer = nullptr;

    bool m_loading = false;
    int m_errReloadCount = 0;
    int m_loadUrlCount = 0;
    int m_autoRetriesUsed = 0;
    /// Reloads after the page's process ended, over every browser of the widget.
    int m_renderCrashReloads = 0;
    bool m_useLocalFile = false;
    QString m_loadUrl;
    QElapsedTimer m_loadElapsed;
    quint32 m_unreadMsgCount = 0;

    // What is known of the current load, for its usage event.
    QString m_loadWithCodeInfo;
    QString m_loadFinishedInfo;
    QString m_loadErrorInfo;
    bool m_rebuildContainer = false;
    bool m_lastUseLocalFile = false;
    int m_loadCode = -9999;
    /// The current attempt ended with a failure of its own, rather than running out of time.
    bool m_codeFailed = false;
    SyncAssistLoadScene m_loadScene = Load_Default;
};

} // namespace narvbox
