#pragma once

#include "core/core_base.h"

#include <QPointer>

class KCompanySyncPrivilegeDlg;
class KNarvBoxCloudSettingsDlg;
class NarvboxCacheLocatorDialog;
class NarvboxCacheMigrateDialog;
class NarvBoxIconThemeMgr;
class NarvBoxRecentFile;
class NarvBoxUserAvatarMgr;
class KDesktopSyncDlg;
class SyncFolderDetailPage;

/// The one core of the process: it starts Narvbox's services, waits for what the platform still prepares, and then
/// obeys command lines. The one place that knows every window.
class NarvBoxCore : public NarvBoxCoreBase
{
    Q_OBJECT

public:
    /// Made at the first call, with \a cloudSvr or else a cloud service of its own; later arguments are ignored. Null
    /// once the core's destruction has begun.
    static NarvBoxCore* instance(NarvBoxCloudSvr* cloudSvr = nullptr);
    ~NarvBoxCore() override;

    /// Joins the core to the hand-over of second starts and to the cloud utility. Once, before start().
    bool initConnections();
    /// Starts the services and, when the platform is ready, dispatches \a command. False only when the person gave up
    /// waiting for the browser engine.
    bool start(const QString& command);

    KLiteSkin* skin() const override;
    KRecentFileProxy* recentFile() const override;
    void handleCommandLine(const QString& commandLine, bool firstStart) override;
    void showMessage(const QString& title, const QString& plainText, QWidget* parent = nullptr) override;
    QPalette fileDialogPalette() const override;

signals:
    /// A command line asked Narvbox to end.
    void sig_exitAction();

private slots:
    void onFirstMainWindowShown();
    void onThreadTimingInit();
    void onLoginChanged(bool loggedIn);

private:
    explicit NarvBoxCore(NarvBoxCloudSvr* cloudSvr);

    /// The skin's text font, for every widget of the application.
    void initAppFont();
    /// The part of the start that needs the platform ready. False when the person gave up waiting for the browser.
    bool completeStart();
    /// Makes the main window, hidden until a command shows it.
    void openMainWindow();
    /// Adds the windows that the core opens for the features to its table.
    void addWindows();

    NarvBoxRecentFile* m_recentFile = nullptr;
    NarvBoxIconThemeMgr* m_iconThemeMgr = nullptr;
    NarvBoxUserAvatarMgr* m_avatarMgr = nullptr;
    QPointer<SyncFolderDetailPage> m_syncFolderDetailPage;
    QPointer<NarvboxCacheLocatorDialog> m_cacheLocator;
    QPointer<NarvboxCacheMigrateDialog> m_cacheMigrate;
    QPointer<KCompanySyncPrivilegeDlg> m_companyPrivilege;
    QPointer<KNarvBoxCloudSettingsDlg> m_cloudSettingsDlg;
    QPointer<KNarvBoxCloudSettingsDlg> m_autoUpdateDlg;
    QPointer<KDesktopSyncDlg> m_desktopSyncDlg;
    QString m_startCommandLine;
};
