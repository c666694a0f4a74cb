#include "features/home/mine_widget.h"

#include "cloudclient/cloud_file_proxy.h"
#include "cloudclient/drel_util.h"
#include "core/helpers/module_paths.h"
#include "core/helpers/switches.h"
#include "core/helpers/tabs.h"
#include "core/main_window_base.h"
#include "core/request.h"
#include "core/settings/home.h"
#include "core/settings/narvbox_settings.h"
#include "core/usage_event.h"
#include "features/folders/share/share_channel_dialog.h"
#include "features/folders/sync_folder_dialog.h"
#include "features/home/mine_state_pages.h"
#include "features/home/mine_widget_js_api.h"
#include "features/home/notes/note_file_dlg.h"
#include "features/home/notes/note_file_web_view_widget.h"
#include "features/radar/desktop_sync_dlg.h"
#include "features/radar/file_radar_dlg.h"
#include "features/radar/file_radar_page.h"
#include "platform/web/container.h"
#include "platform/web/page_host.h"
#include "routers/message_router.h"
#include "routers/radar_router.h"
#include "web/helpers/compact_launcher.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

namespace {

const char kPage[] = "mui/default/html/mine/index.html";
const QString kSyncFolderTab = QStringLiteral("SyncFolder");

/// A delayed request waits this long, for the main window to show first.
constexpr int kAppDlgDelayMs = 1000;

/// The "callFrom" of a Base64 JSON object; empty for anything else.
QString callFromParam(const QString& param)
{
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromBase64(param.toLatin1()));
    return document.object().value("callFrom").toString();
}

PagePolicy pagePolicy(KNewMineWidget* widget)
{
    PagePolicy policy;
    policy.reveal = PagePolicy::Reveal::WhenPageIsReady;
    policy.crashReloads = 4;
    policy.cookieDomains = QStringList{"drive"};
    policy.loadingView = [] { return new KNewMineLoadingWidget; };
    policy.errorView = [widget] {
        auto* view = new KNewMineErrorWidget;
        QObject::connect(view, &KNewMineErrorWidget::sigLoginBtnClicked, widget, &KNewMineWidget::onRefreshBtnClicked);
        return view;
    };
    return policy;
}

} // namespace

KNewMineWidget::KNewMineWidget(QWidget* parent)
    : NarvBoxTabPage(parent)
    , m_host(new PageHost(this, "knew_mine_widget", pagePolicy(this)))
    , m_jsApi(new KNewMineWidgetJsApi(m_host->container()))
{
    setAutoFillBackground(true);
    QPalette colors = palette();
    colors.setColor(QPalette::Window, Qt::white);
    setPalette(colors);

    m_host->setClientApi(m_jsApi);
    connect(m_jsApi, &KNewMineWidgetJsApi::sigRenderFinished, this, &KNewMineWidget::onRenderFinshed);
    connect(this, &KNewMineWidget::sigNotifyUpdateUserInfo, m_jsApi, &KNewMineWidgetJsApi::onNotifyUpdateUserInfo);
    connect(this, &KNewMineWidget::sigNotifyUpdateDeviceList, m_jsApi, &KNewMineWidgetJsApi::onNotifyUpdateDeviceList);
    connect(m_jsApi, &KNewMineWidgetJsApi::sigNotifyShowDlg, this, &KNewMineWidget::onJsNotifyShowDlg);
    connect(m_jsApi, &KNewMineWidgetJsApi::sigShowDeskSyncDlg, this, &KNewMineWidget::onJsShowDeskSyncDlg);
    connect(NarvBoxRadarRouter::instance(), &NarvBoxRadarRouter::sigNotifyDesktopSyncStateChangedByMaual, this,
            &KNewMineWidget::onDesktopSyncStateChangedByMaual);
    connect(NarvBoxMessageRouter::instance(), &NarvBoxMessageRouter::sigDelayShowAppDlg, this,
            &KNewMineWidget::onDelayShowAppDlg);
    followMainWindow();
}

KNewMineWidget::~KNewMineWidget()
{
    delete m_noteFileDlg;
    delete m_shareChannelDlg;
    delete m_fileRadarDlg;
    delete m_desktopSyncDlg;
}

void KNewMineWidget::loadOnShow()
{
    onRefreshBtnClicked();
}

void KNewMineWidget::onRefreshBtnClicked()
{
    if (!m_host->needsLoad()) {
        emit sigNotifyUpdateDeviceList();
        return;
    }
    static const QString address = narvbox::NarvBoxHelper::localWebPageUrl(kPage);
    if (m_host->state() == PageHost::State::Idle)
        m_host->load(address);
    else
        m_host->reload();
}

void KNewMineWidget::onRenderFinshed()
{
    m_host->showPage();
}

void KNewMineWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    followMainWindow();
    loadOnShow();
    if (!narvbox::NarvBoxHelper::isSyncAssistantMode())
        return;
    const PyraLiteUi::KDrelUtil* util = PyraLiteUi::KDrelUtil::instance();
    const bool company = util && util->isCompanyAccount();
    narvbox::postUsageEvent("cloud_syncbox_show", {{"page_name", "toolbox"},
                                                   {"usertype", company ? "1" : "2"},
                                                   {"company_id", util ? util->getCompanyId() : QString()},
                                                   {"app", "syncbox"}});
}

void KNewMineWidget::followMainWindow()
{
    // The widget may be made before it is put into the main window, so this is tried again when it shows.
    auto* window = qobject_cast<NarvBoxMainWindowBase*>(this->window());
    if (!window)
        return;
    connect(window, &NarvBoxMainWindowBase::windowShowFromTaskIcon, this, &KNewMineWidget::sigNotifyUpdateUserInfo,
            Qt::UniqueConnection);
    connect(window, &NarvBoxMainWindowBase::windowReadyToShow, this, &KNewMineWidget::sigNotifyUpdateDeviceList,
            Qt::UniqueConnection);
}

void KNewMineWidget::onJsShowDeskSyncDlg(bool fromGuide)
{
    m_desktopSyncSource = fromGuide ? "narvbox_activeguide" : "narvbox_mainbox";
    m_lastAskedFromGuide = fromGuide;
    showDesktopSyncDlg();
}

void KNewMineWidget::onDesktopSyncStateChangedByMaual()
{
    if (!m_lastAskedFromGuide)
        m_desktopSyncSource = "tessary";
    showDesktopSyncDlg();
}

void KNewMineWidget::showDesktopSyncDlg()
{
    static const bool otherApplication = NarvBoxSettings::isAddSyncFolderEnabled();
    if (otherApplication) {
        narvbox::NarvBoxHelper::launchCompactLauncher(
            "/tessary /narvbox /tab:syncfolder /category:syncfolder /trayState:correct /from:toolbox_deskptop_sync "
            "/action:popup_desktopsync_window /source:toolbox_desktopsync autologin");
        return;
    }
    if (!m_desktopSyncDlg)
        m_desktopSyncDlg = new KDesktopSyncDlg;
    m_desktopSyncDlg->showDlg(m_desktopSyncSource);
}

void KNewMineWidget::onJsNotifyShowDlg(Tab type, int param)
{
    m_lastAskedFromGuide = false;
    if (type == Tab::FileRadar) {
        m_radarShowSetting = false;
        NarvBoxRadarRouter::instance()->setFrom("narvbox_toolbox");
        NarvBoxRadarRouter::instance()->setPage({});
    }
    onShowAppDlg(type, param);
    if (type != Tab::SyncFolder)
        return;
    if (!narvbox::signedInUserId().isEmpty())
        narvbox::settings::syncFolderAutoGuideShown.set(true);
    KCloudFileProxy::instance()->getTabNotifyingState(kSyncFolderTab, {this, &KNewMineWidget::onGetTabNotifyingState});
}

void KNewMineWidget::onGetTabNotifyingState(bool ok, const QString&, const QMap<QString, QString>& response)
{
    if (ok && response.value("ResultCode") == "0" && response.value("state") == "true")
        KCloudFileProxy::instance()->clearTabNotifyingState(kSyncFolderTab);
}

void KNewMineWidget::onDelayShowAppDlg(Tab appId, const QString& source, const QVariantMap& params)
{
    m_lastAskedFromGuide = false;
    if (appId == Tab::FileRadar)
        m_radarShowSetting = params.value("showsetting").toBool();
    if (appId == Tab::DesktopSync)
        m_desktopSyncSource = source.isEmpty() ? QStringLiteral("cloudedupage") : source;
    // Each request keeps its own window: a second one within the delay must not take the first one's place.
    QTimer::singleShot(kAppDlgDelayMs, this, [this, appId] { onShowAppDlg(appId); });
}

void KNewMineWidget::onShowAppDlg(Tab appId, int param)
{
    switch (appId) {
    case Tab::FileRadar:
        showFileRadarDlg(param);
        break;
    case Tab::TeamFile:
        showShareChannelDlg();
        PyraLiteUi::KDrelUtil::instance()->clearAllTrayUnread("TeamFile", {});
        break;
    case Tab::DocMsg:
        showShareChannelDlg();
        PyraLiteUi::KDrelUtil::instance()->clearAllTrayUnread("DocMsg", {});
        break;
    case Tab::NoteFile:
        showNoteDlg();
        break;
    case Tab::SyncFolder:
        checkUnsyncFolders({});
        break;
    case Tab::Share:
        emit sigShowFolderShareTab();
        break;
    case Tab::DesktopSync:
        showDesktopSyncDlg();
        break;
    default:
        break;
    }
}

void KNewMineWidget::showNoteDlg()
{
    if (!m_noteFileDlg)
        m_noteFileDlg = new KNoteFileDlg;
    m_noteFileDlg->showDlg();
}

void KNewMineWidget::showFileRadarDlg(int genre)
{
    NarvBoxRadarRouter* radar = NarvBoxRadarRouter::instance();
    if (genre == 0)
        genre = radar->selectedGenre();
    if (!m_fileRadarDlg)
        m_fileRadarDlg = new KFileRadarDlg;
    m_fileRadarDlg->showDlg(
        {.showSetting = m_radarShowSetting, .radarId = genre, .source = radar->from(), .page = radar->page()});
    PyraLiteUi::KDrelUtil::instance()->clearAllTrayUnread("FileRadar", narvbox::NarvBoxHelper::radarSourceName(genre));
}

void KNewMineWidget::showShareChannelDlg()
{
    if (!m_shareChannelDlg)
        m_shareChannelDlg = new KShareChannelDlg;
    m_shareChannelDlg->showDlg();
}

void KNewMineWidget::checkUnsyncFolders(const QString& param)
{
    const QString userId = narvbox::signedInUserId();
    if (!userId.isEmpty()) {
        // The service itself shows the folders that do not sync.
        genericRequest("getSyncFolderList", {{"userID", userId},
                                             {"checkAndShowUnsyncFolders", "true"},
                                             {"forceUpdate", "true"},
                                             {"noDataReply", "true"}})
            .send();
    }
    syncFolderDlgMgr()->getSyncFolderCount(callFromParam(param));
}

SyncFolderDlgMgr* KNewMineWidget::syncFolderDlgMgr()
{
    if (!m_syncFolderDlgMgr)
        m_syncFolderDlgMgr = std::make_unique<SyncFolderDlgMgr>();
    return m_syncFolderDlgMgr.get();
}
