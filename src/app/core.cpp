#include "app/core.h"

#include "app/command_dispatch.h"
#include "app/shared_windows.h"
#include "cloudclient/cloud_file_proxy.h"
#include "cloudclient/drel_util.h"
#include "core/cloud_svr.h"
#include "core/helpers/dialog_filters.h"
#include "core/helpers/file_dialogs.h"
#include "core/ipc.h"
#include "features/folders/sync_folder_detail_page.h"
#include "features/home/recapps/rec_app_manager.h"
#include "features/home/recent/narvbox_recent_file.h"
#include "features/radar/desktop_sync_dlg.h"
#include "features/search/mini_search_widget.h"
#include "features/settings/cache_locator_dialog.h"
#include "features/settings/cache_migrate_dialog.h"
#include "features/settings/cloud_settings_dlg.h"
#include "features/settings/company_privilege_dialog.h"
#include "mainwindow/header/avatar_manager.h"
#include "mainwindow/main_window.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/core_application.h"
#include "platform/ui/file_icon_provider.h"
#include "platform/ui/lite_style.h"
#include "platform/ui/window_placement.h"
#include "platform/web/browser.h"
#include "platform/web/browser_state.h"
#include "routers/message_router.h"
#include "syncassistant/main_win_handler.h"
#include "uikit/dialogs/common_dialog.h"
#include "uikit/dialogs/common_msgbox.h"
#include "uikit/draw/draw_helper.h"
#include "uikit/skin/narvbox_skin.h"

#include <QLibrary>

using PyraLiteUi::KDrelUtil;

namespace {

/// The suite's application whose skin Narvbox wears.
constexpr char kSkinApplication[] = "narvoffice";

QFont defaultAppFont()
{
    static const QFont font("Microsoft YaHei", 9, QFont::Normal, false);
    return font;
}

} // namespace

NarvBoxCore::NarvBoxCore(NarvBoxCloudSvr* cloudSvr)
    : NarvBoxCoreBase(cloudSvr)
{
    addWindows();
}

void NarvBoxCore::addWindows()
{
    narvbox::KSyncAssistantMainWinHandler::serveSyncFolderDetailPages();
    windows().add(
        CoreWindow::SyncFolderDetail,
        [this](const QVariant& params) { SyncFolderDetailPage::showFor(m_syncFolderDetailPage, params.toMap()); },
        [this] { return m_syncFolderDetailPage.data(); });
    windows().add(
        CoreWindow::MiniSearch, [](const QVariant& params) { NarvBoxMiniSearchWidget::showFor(params.toMap()); },
        [] { return NarvBoxMiniSearchWidget::current(); });
    windows().add(
        CoreWindow::CacheLocator, [this](const QVariant&) { NarvboxCacheLocatorDialog::openOnce(m_cacheLocator); },
        [this] { return m_cacheLocator.data(); });
    windows().add(
        CoreWindow::CacheMigrate,
        [this](const QVariant& params) { NarvboxCacheMigrateDialog::showFor(m_cacheMigrate, params.toString()); },
        [this] { return m_cacheMigrate.data(); });
    windows().add(
        CoreWindow::CompanyPrivilege,
        [this](const QVariant& params) { KCompanySyncPrivilegeDlg::showFor(m_companyPrivilege, params.toString()); },
        [this] { return m_companyPrivilege.data(); });
    windows().add(
        CoreWindow::CloudSettings,
        [this](const QVariant& params) {
            KNarvBoxCloudSettingsDlg::showFor(m_cloudSettingsDlg, KNarvBoxCloudSettingsDlg::Instance::Settings,
                                              params.toString());
        },
        [this] { return m_cloudSettingsDlg.data(); });
    windows().add(
        CoreWindow::AutoUpdate,
        [this](const QVariant& params) {
            KNarvBoxCloudSettingsDlg::showFor(m_autoUpdateDlg, KNarvBoxCloudSettingsDlg::Instance::AutoUpdate,
                                              params.toString());
        },
        [this] { return m_autoUpdateDlg.data(); });
    windows().add(
        CoreWindow::DesktopSync,
        [this](const QVariant& source) { KDesktopSyncDlg::showFor(m_desktopSyncDlg, source.toString()); },
        [this] { return m_desktopSyncDlg.data(); });
}

NarvBoxCore* NarvBoxCore::instance(NarvBoxCloudSvr* cloudSvr)
{
    // Destroyed only when a host unloads Narvbox: a process of its own ends before static destructors run.
    static const std::unique_ptr<NarvBoxCore> core(new NarvBoxCore(cloudSvr));
    return static_cast<NarvBoxCore*>(NarvBoxCoreBase::instance());
}

NarvBoxCore::~NarvBoxCore()
{
    retire();
    delete m_syncFolderDetailPage;
    delete m_cacheMigrate;
    delete m_companyPrivilege;
    delete m_cloudSettingsDlg;
    delete m_autoUpdateDlg;
    delete m_desktopSyncDlg;
    delete mainWindow();
    uninstallTranslation();
}

KLiteSkin* NarvBoxCore::skin() const
{
    return NarvBoxSkin::instance();
}

KRecentFileProxy* NarvBoxCore::recentFile() const
{
    return m_recentFile;
}

bool NarvBoxCore::initConnections()
{
    connect(NarvBoxIpc::instance(), &NarvBoxIpc::ipcTransmission, this, &NarvBoxCoreBase::onIpcTransmission,
            Qt::UniqueConnection);
    connect(this, &NarvBoxCoreBase::firstMainWindowShown, this, &NarvBoxCore::onFirstMainWindowShown,
            Qt::UniqueConnection);
    connect(this, &NarvBoxCoreBase::firstMainWindowShown, cloudSvr(), &NarvBoxCloudSvr::onFirstMainWindowShown,
            Qt::UniqueConnection);
    // The suite's settings are Narvbox's own settings window here, whoever asks for them.
    cloudSvr()->serveLocally("notifyShowSettings", [this](const cloud::Call& call) {
        if (windows().open(CoreWindow::CloudSettings))
            call.reply();
        else
            call.fail(tr("The settings window cannot be shown."));
    });
    if (QCoreApplication::instance())
        KCoreApplication::setupTranslators({"narvbox"});
    connect(KDrelUtil::instance(), &KDrelUtil::userLoginStatusChange, this, &NarvBoxCore::onLoginChanged,
            Qt::UniqueConnection);
    connect(KDrelUtil::instance(), &KDrelUtil::sigNotifyActionsMapDefault, this,
            &NarvBoxCoreBase::onNotifyActionsMapDefault, Qt::UniqueConnection);
    return true;
}

bool NarvBoxCore::start(const QString& command)
{
    // The engine that the window's first page needs starts before the core and its window are made, and goes on
    // beside them; where it draws with OpenGL, the driver loads there first on a thread of its own. A start that shows
    // no page starts neither.
    if (QCoreApplication::instance() && CommandDispatch::mayShowMainWindow(command)
        && KxCefPluginState::state() == KxCefPluginState::Ready) {
        zoreroz::startBrowserAhead();
    }
    // Every window opens whole on the screen and clear of the compact assistant, which stays on top.
    zoreroz::keepWindowsInSight(qobject_cast<QGuiApplication*>(QCoreApplication::instance()));
    KDrelUtil::instance();
    KCloudFileProxy::instance()->init();
    if (!m_recentFile)
        m_recentFile = new NarvBoxRecentFile(this);
    installTranslation();
    NarvBoxMessageRouter::instance();
    NarvBoxCommonDialog::setShowToFrontRelay(
        [](int appType) { emit NarvBoxMessageRouter::instance()->sigDlgShowToFront(appType); });

    NarvBoxSkin* ownSkin = NarvBoxSkin::instance();
    ownSkin->initSkin();
    notifySkinChanged(lastSkinName(ownSkin->getLastSkinUsingUserId(), kSkinApplication));
    initAppFont();

    // A debugging console that a developer may put beside the platform's libraries.
    QLibrary(qzr::dirs::frameworks("kdbgconsole"), this).load();

    KRecAppManager::instance();
    narvbox::joinSharedWindows();
    if (!m_iconThemeMgr) {
        m_iconThemeMgr = new NarvBoxIconThemeMgr(this);
        KFileIconProvider::instance()->initIconItems(m_iconThemeMgr->iconThemePath());
    }
    if (!m_avatarMgr)
        m_avatarMgr = new NarvBoxUserAvatarMgr(this);
    m_startCommandLine = command;

    KThreadTiming* timing = KCoreApplication::getThreadTiming();
    if (timing && !timing->isThreadTimingFinished()) {
        connect(timing, &KThreadTiming::threadTiming, this, &NarvBoxCore::onThreadTimingInit, Qt::UniqueConnection);
        return true;
    }
    return completeStart();
}

void NarvBoxCore::initAppFont()
{
    QApplication::setFont(
        PyraLiteUi::KDrawHelper::getFontFromTheme(metaObject()->className(), "text", defaultAppFont()));
}

void NarvBoxCore::onThreadTimingInit()
{
    if (!completeStart() && isIndependentProcess())
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

bool NarvBoxCore::completeStart()
{
    if (KxCefPluginState::state() != KxCefPluginState::Ready) {
        KCefLoadingProgressDlg waiting;
        if (waiting.exec() == QDialog::Rejected)
            return false;
    }
    openMainWindow();
    setStarted();
    handleCommandLine(m_startCommandLine, true);
    return true;
}

void NarvBoxCore::openMainWindow()
{
    auto* window = new NarvBoxMainWindow;
    // Its header and tabs find the window through the core while they are built.
    setMainWindow(window);
    window->setupWindow();
    // Inside a host the core outlives the host's application object, which its windows must not.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        delete mainWindow();
        delete m_cacheMigrate;
        delete m_companyPrivilege;
        // The shared folders, a history and the other windows of their own keep only their frames.
        zoreroz::releaseBrowsers();
    });
}

void NarvBoxCore::handleCommandLine(const QString& commandLine, bool firstStart)
{
    const CommandDispatch::Outcome outcome = CommandDispatch(*this, commandLine, firstStart).run();
    if (!outcome.exitRequested)
        return;
    emit sig_exitAction();
    // Inside a host, the host decides when its event loop ends. Narvbox of its own ends as Exit ends it, with its
    // service, and once the service has answered.
    if (isIndependentProcess())
        onExitNarvboxAndTray();
}

void NarvBoxCore::onFirstMainWindowShown()
{
    cloudSvr()->cmdNotify("cancelsilent");
}

void NarvBoxCore::onLoginChanged(bool loggedIn)
{
    // The shared-folder request waits for a sign-in; signing out leaves it waiting.
    if (!loggedIn || !isShareFolderPending())
        return;
    setShareFolderPending(false);
    if (auto* window = qobject_cast<NarvBoxMainWindow*>(mainWindow()))
        window->openShareFolder(true, pendingShareFolderParams());
}

void NarvBoxCore::showMessage(const QString& title, const QString& plainText, QWidget* parent)
{
    NarvBoxCommonMsgbox box(parent ? parent : mainWindow());
    box.setWindowType(NarvBoxCommonMsgbox::ApplicationModal, KLiteStyle::dpiScaledSize(380, 174));
    if (!title.isEmpty())
        box.setText(title);
    box.setContentText(
        QStringLiteral("<span style=\"color:#616265;font-size:%1px;\">%2</span>")
            .arg(QString::number(int(KLiteStyle::dpiScaled(14.0))), NarvBoxCommonMsgbox::escaped(plainText)));
    box.setOkButton(tr("Ok"), KLiteStyle::dpiScaledSize(60, 30));
    box.execMsgbox();
}

QPalette NarvBoxCore::fileDialogPalette() const
{
    return PyraLiteUi::KDrawHelper::getPaletteFromTheme("FileDialog");
}
