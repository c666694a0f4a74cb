#pragma once

#include "core/windows/opener_table.h"
#include "platform/cloud/codec.h"
#include "platform/cloud/login_cache.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QVariantMap>

#include <memory>

class KCfdInputBoxBase;
class KClientSvrProxy;
class KCloudSvrProxy;
class KDcInfoC;
class KLiteSkin;
class KRecentFileProxy;
class NarvBoxClientSvrProxy;
class NarvBoxCloudSvr;
class NarvBoxMainWindowBase;
class QPalette;
class QWidget;

/// The windows that the core makes on first use and opens for any feature. src/app adds each to the core's table.
enum class CoreWindow {
    /// The parameter is the settings' text: the Base64 of a JSON object that names the module and the page.
    CloudSettings,
    /// The automatic-update instance of the cloud settings, with the same parameter.
    AutoUpdate,
    /// The Base64 of a JSON object for the company's sync-privilege dialog.
    CompanyPrivilege,
    /// A map with the flags "fromMainWindow" and "fromSyncAssistant".
    MiniSearch,
    /// The page's map of a sync folder.
    SyncFolderDetail,
    /// No parameter: the guide to the cache's place, made unless it exists; it shows itself once its page is ready.
    CacheLocator,
    /// The Base64 of a JSON object with the state of a move of the cache.
    CacheMigrate,
    /// The desktop-sync window; the parameter is the text that tells who opened it, such as "syncAssistant".
    DesktopSync,
};

/// The process-wide core as the layers below src/app see it. What needs the skin is virtual, and implemented by
/// NarvBoxCore; the windows it opens are a table that src/app fills.
class NarvBoxCoreBase : public QObject
{
    Q_OBJECT

public:
    ~NarvBoxCoreBase() override;

    /// Null before the core is made, and once its destruction has begun.
    static NarvBoxCoreBase* instance();

    /// Whether Narvbox owns its process rather than running inside a host.
    static bool isIndependentProcess();
    static void setIndependentProcess(bool independent);

    /// True once the main window exists.
    bool isStarted() const { return m_started; }

    NarvBoxCloudSvr* cloudSvr() const;
    /// Null until the start has made it.
    NarvBoxMainWindowBase* mainWindow() const;
    KDcInfoC* dcInfo() const;
    virtual KLiteSkin* skin() const { return nullptr; }
    virtual KRecentFileProxy* recentFile() const { return nullptr; }
    virtual KClientSvrProxy* clientSvr() const;

    /// Narvbox's translation, in an application object of the suite's. Without one, nothing happens.
    static void installTranslation();
    static void uninstallTranslation();
    /// The skin that the suite last showed to that user, or to everybody when \a userId is empty. Empty for none.
    static QString lastSkinName(const QString& userId, const QString& appName);
    /// Dresses Narvbox like the suite's skin of that name, or in its own white skin when it has no such one.
    void notifySkinChanged(const QString& skinName);

    virtual void handleCommandLine(const QString& commandLine, bool firstStart) = 0;
    /// Tells the person something in the standard message box. A null \a parent means the main window.
    virtual void showMessage(const QString& title, const QString& plainText, QWidget* parent = nullptr) = 0;

    /// The windows below, by kind. A kind that nobody added opens nothing.
    narvbox::OpenerTable<CoreWindow>& windows() { return m_windows; }
    // Each opens, or brings to the front, the window of its kind (CoreWindow says what the parameters are).
    void showCloudSettingsDlg(const QString& params) { m_windows.open(CoreWindow::CloudSettings, params); }
    void showAutoUpdateDlg(const QString& params) { m_windows.open(CoreWindow::AutoUpdate, params); }
    void showCompanyPrivilegeDlg(const QString& params) { m_windows.open(CoreWindow::CompanyPrivilege, params); }
    void showMiniSearch(bool fromMainWindow, bool fromSyncAssistant);
    /// The one window of a sync folder's details, re-aimed at the folder that \a params name.
    void showSyncFolderDetailPage(const QVariantMap& params) { m_windows.open(CoreWindow::SyncFolderDetail, params); }
    void showDesktopSyncDlg(const QString& source) { m_windows.open(CoreWindow::DesktopSync, source); }
    // Null while the window does not exist.
    QWidget* cloudSettingsDlg() const { return m_windows.find(CoreWindow::CloudSettings); }
    QWidget* cacheLocatorDialog() const { return m_windows.find(CoreWindow::CacheLocator); }
    QWidget* cacheMigrateDialog() const { return m_windows.find(CoreWindow::CacheMigrate); }
    QWidget* companyPrivilegeDlg() const { return m_windows.find(CoreWindow::CompanyPrivilege); }

    /// Whether a command asked for the shared folders before the person had signed in.
    bool isShareFolderPending() const { return m_shareFolderPending; }
    void setShareFolderPending(bool pending) { m_shareFolderPending = pending; }
    /// The options of that command, for the shared-folder window.
    QStringList pendingShareFolderParams() const { return m_pendingShareFolderParams; }
    void setPendingShareFolderParams(const QStringList& params) { m_pendingShareFolderParams = params; }

    /// Empty when the file dialog's library is not installed.
    static QString cloudFileDialogLibraryPath();
    /// Null without the library. For the usual dialogs see helpers/file_dialogs.h.
    static std::unique_ptr<KCfdInputBoxBase> createCloudFileDialogProxy();
    /// Asks the person for a local folder; empty when they cancel. \a confirmButton says what the choice does.
    static QString selectFolderByCloudFileDialog(QWidget* parent, const QString& title, const QString& businessFrom,
                                                 const QString& confirmButton = {});
    /// The files that the person chooses in the suite's file dialog; empty without a main window.
    QStringList selectFilesByCloudFileDialog(const QString& title, bool allowMultiSel, bool noCloudMetaData,
                                             const QString& businessFrom);
    /// The colours of the file dialog; here, the application's.
    virtual QPalette fileDialogPalette() const;

public slots:
    /// Takes over the command line of a second start.
    void onIpcTransmission(const QString& key, const QString& value);
    /// Ends the cloud service, then the application.
    void onExitNarvboxAndTray();
    /// Follows the suite's skin changes, the one part of the service's default actions that concerns the core.
    void onNotifyActionsMapDefault(const QMap<QString, QString>& actions);

signals:
    void firstMainWindowShown();
    void sigTitleLButtonClick();

protected:
    /// Without \a cloudSvr the core makes its own.
    explicit NarvBoxCoreBase(NarvBoxCloudSvr* cloudSvr = nullptr, QObject* parent = nullptr);

    /// The window stays the caller's.
    void setMainWindow(NarvBoxMainWindowBase* window);
    void setStarted() { m_started = true; }
    /// Makes instance() null, for a derived destructor to call before it takes windows down.
    void retire();

private:
    void onExitTrayByNarvbox(bool ok, const QString& callId, const KRpcResponse& response);

    QPointer<NarvBoxCloudSvr> m_cloudSvr;
    NarvBoxClientSvrProxy* m_clientSvr = nullptr;
    QPointer<NarvBoxMainWindowBase> m_mainWindow;
    narvbox::OpenerTable<CoreWindow> m_windows;
    bool m_started = false;
    bool m_shareFolderPending = false;
    QStringList m_pendingShareFolderParams;
};

namespace narvbox {

/// The key under which a second start hands over its command line.
inline const QString kActiveWindowKey = QStringLiteral("narvbox_active_window");

// The core's objects, or null when there is no core or it has none.
NarvBoxCloudSvr* cloudSvr();
NarvBoxMainWindowBase* mainWindow();
/// The service as this process reaches it: the core's, or in a module of the suite that shows the add-on's shared
/// windows without a core, the module's own link to it. Null when there is neither.
KCloudSvrProxy* processCloudSvr();

// The one way to ask who is signed in: the core's cloud service, or in a process without a core its own proxy.
/// The signed-in account; a fresh record when there is none, or no service.
KDrelIpcLoginCache loginInfo();
bool isSignedIn();
/// Empty while nobody is signed in. GUI thread only.
QString signedInUserId();

/// The core's message box under its usual title; nothing without a core.
void showMessage(const QString& plainText, QWidget* parent = nullptr);

} // namespace narvbox
