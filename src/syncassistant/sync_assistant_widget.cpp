/*
 * Runs the assistant's page in a browser frame from the first load to its outcome. reload() picks
 * an address and starts the load; the host then reports failed or shown, and those handlers either
 * start an automatic retry or post one usage event. In between, the container's handlers store the
 * code, the detail and the elapsed time in members that the event reads and then clears. m_loading
 * keeps loads from overlapping, so a handler has to clear it before it asks for another. The frame
 * can be replaced as a whole, while the message and tool windows live outside it and the message
 * page is joined to each new browser.
 */
#include "syncassistant/sync_assistant_widget.h"

#include "cloudclient/drel_util.h"
#include "core/core_base.h"
#include "core/helpers/module_paths.h"
#include "core/helpers/windows.h"
#include "core/main_window_base.h"
#include "core/request.h"
#include "core/settings/narvbox_settings.h"
#include "core/settings/sync_assistant.h"
#include "core/usage_event.h"
#include "features/folders/sharefolder/share_folder_widget.h"
#include "features/folders/sync_folder_dialog.h"
#include "platform/runtime/json_helper.h"
#include "platform/ui/client_svr_proxy.h"
#include "platform/web/container.h"
#include "platform/web/page_host.h"
#include "syncassistant/load_pages.h"
#include "syncassistant/main_win_handler.h"
#include "syncassistant/page_log.h"
#include "syncassistant/sub_pages.h"
#include "syncassistant/sync_assistant_js_api.h"

#include <QDir>
#include <QFileInfo>
#include <QMetaEnum>
#include <QVBoxLayout>

#include <random>

using PyraLiteUi::KDrelUtil;

namespace narvbox {

namespace {

// The limit goes with a counter that the widget owns, so three reloads spent before a rebuild
// still count after it against these four.
constexpr int kRenderCrashReloads = 4;

/// A fair coin for the whole process.
bool fairDraw()
{
    // Seeded once, at the first draw; later draws continue the same sequence rather than start
    // from a new seed.
    static std::mt19937 generator{std::random_device{}()};
    return std::uniform_int_distribution<int>(1, 2)(generator) == 1;
}

// The path is resolved once for the process, so a later change of the skin path is not seen. An
// empty path gives an empty address, which reload() treats as a failed load.
QString localFilePageUrl()
{
    static const QString url = QUrl::fromLocalFile(NarvBoxHelper::skinFilePath(KSyncAssistantWidget::kPagePath)).url();
    return url;
}

// The first answer is kept for the process, an empty one included, which reload() turns into a
// failed load.
QString localWebRootPageUrl()
{
    static const QString url = NarvBoxHelper::localWebPageUrl(KSyncAssistantWidget::kPagePath);
    return url;
}

// Works only for enums registered with Q_ENUM. Load_AutoRetry gives "Load_AutoRetry"; a value
// without a key gives an empty string.
template <typename Enum>
QString keyName(Enum value)
{
    return QMetaEnum::fromType<Enum>().valueToKey(value);
}

QString flag(bool on)
{
    return on ? "1" : "0";
}

} // namespace

KSyncAssistantWidget::KSyncAssistantWidget(QWidget* parent)
    : KLiteUiDelayInit<QWidget>(parent)
{
    setObjectName("KSyncAssistantWidget");
    // It has no parent, so the destructor has to delete it.
    m_toolPage = new KSyncAssistantToolWidget;
    connect(m_toolPage, &KSyncAssistantToolWidget::sigShowFolderShareTab, this,
            &KSyncAssistantWidget::onShowFolderShareTab);
    connect(KDrelUtil::instance(), &KDrelUtil::userLoginStatusChange, this,
            &KSyncAssistantWidget::onLoginStatusChanged);
    // There is no browser yet, so m_jsApi is null and createWebContainer() makes the missing
    // connection later.
    createMessagePage();
}

KSyncAssistantWidget::~KSyncAssistantWidget()
{
    // Null after a sign-out, which delete accepts.
    delete m_msgPage;
    delete m_toolPage;
    delete m_syncFolderDlgMgr;
    // The QPointer is null when the window has already gone. Otherwise deletion waits for the
    // event loop, so the window can finish an event it is handling.
    if (m_shareFolderWidget)
        m_shareFolderWidget->deleteLater();
}

// The message page and the browser can each be made while the other exists or not. Whichever comes
// second makes the connection between them, so each pair is joined once and one unread count is
// not sent twice.
void KSyncAssistantWidget::createMessagePage()
{
    m_msgPage = new KSyncAssistantMsgWidget;
    connect(m_msgPage, &KSyncAssistantMsgWidget::sigMsgUnreadCountChanged, this,
            &KSyncAssistantWidget::onMsgChannelTabUnreadInfo);
    if (m_jsApi)
        connect(m_msgPage, &KSyncAssistantMsgWidget::sigMsgUnreadCountChanged, m_jsApi,
                &KSyncAssistantJsApi::sigMsgUnreadCountChanged);
}

void KSyncAssistantWidget::delayInit()
{
    // createWebContainer() adds the frame through layout(), so the layout has to exist first.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    createWebContainer();
}

// Overwrites the pointers to the frame, the host and the API without releasing anything. A caller
// that replaces a browser has to retire the old frame first, as rebuildWebContainerIfNeed() does.
void KSyncAssistantWidget::createWebContainer()
{
    // The frame holds one browser with its pages, so that a rebuild replaces them all at once.
    m_frame = new QWidget(this);
    layout()->addWidget(m_frame);

    PagePolicy policy;
    // Read once for each browser. The log in reload() and the usage event read the setting again,
    // so they can show a newer value than the one in force.
    policy.timeout = std::chrono::milliseconds(NarvBoxSettings::loadTimeoutInterval());
    // With the setting on, it is onRenderFinshed() that has the page shown, by calling showPage().
    policy.reveal =
        settings::assistantUntilRender.value() ? PagePolicy::Reveal::WhenPageIsReady : PagePolicy::Reveal::WhenLoaded;
    // The two forms of the address are both files; a report about another document decides nothing.
    policy.ownAddressOnly = true;
    policy.crashReloads = kRenderCrashReloads;
    policy.sharedCrashCount = &m_renderCrashReloads;
    policy.reload = [this] {
        // The flag is still set after a page has shown, and reload() would return at once.
        m_loading = false;
        // A page let go while the window was out of sight is loaded again as it shows, as at the start.
        if (m_host && m_host->isReleased()) {
            reload(Load_Default);
            return;
        }
        logHost(__LINE__, "KSyncAssistantWidget::onRenderProcAbnormalTerminate", "onWebViewAbnormalTerminate");
        reload(Load_RenderTerminate);
    };
    policy.cookieDomains = QStringList{"drive"};
    // The views are made when the host asks for them, in the frame that is current then. Until
    // that moment m_loadingPage and m_errorPage are null.
    policy.loadingView = [this] {
        m_loadingPage = new KSyncAssistantLoadingWidget(m_frame);
        return m_loadingPage;
    };
    policy.errorView = [this] {
        m_errorPage = new KSyncAssistantErrorWidget(m_frame);
        connect(m_errorPage, &KSyncAssistantErrorWidget::sigReload, this, &KSyncAssistantWidget::onReloadBtnClicked);
        connect(m_errorPage, &KSyncAssistantErrorWidget::sigClose, this, &KSyncAssistantWidget::onCloseBtnClicked);
        // This page may be made only after several presses of the retry button; then it starts
        // with the message that onLoadFailed() gives to an existing page. With a count of 1 it
        // still shows the plain error.
        if (m_errReloadCount > 1)
            m_errorPage->showRetryFailed();
        return m_errorPage;
    };
    m_host = new PageHost(m_frame, "ksync_assistant_widget", policy);
    // The API is built on the container that the host has made, so it can only be handed to the
    // host afterwards.
    m_jsApi = new KSyncAssistantJsApi(m_host->container(), this);
    m_host->setClientApi(m_jsApi);

    connect(m_jsApi, &KSyncAssistantJsApi::sigRenderFinished, this, &KSyncAssistantWidget::onRenderFinshed);
    connect(m_jsApi, &KSyncAssistantJsApi::sigNotifyShowSubDlg, this, &KSyncAssistantWidget::onNotifyShowSubDlg);
    // A message page outlives the browser, so it has to be joined to the new API after each
    // rebuild.
    if (m_msgPage)
        connect(m_msgPage, &KSyncAssistantMsgWidget::sigMsgUnreadCountChanged, m_jsApi,
                &KSyncAssistantJsApi::sigMsgUnreadCountChanged);
    connect(this, &KSyncAssistantWidget::sigMainWinInfoCollect, m_jsApi, &KSyncAssistantJsApi::sigMainWinInfoCollect);

    // A page whose process keeps ending failed; it did not run out of time.
    connect(m_host, &PageHost::gaveUp, this, [this] { m_codeFailed = true; });
    // The host hears of a failed load before this widget hears its code: the failure is taken once the load has told
    // all, or a timely failure would count as a time-out and its code as that of the retry that follows.
    connect(m_host, &PageHost::failed, this, &KSyncAssistantWidget::onLoadFailed, Qt::QueuedConnection);
    // The same for a load that shows: its code, its detail and its end come after the host has shown it.
    connect(m_host, &PageHost::shown, this, &KSyncAssistantWidget::onPageShown, Qt::QueuedConnection);
    KxWebViewContainer* container = m_host->container();
    connect(container, &KxWebViewContainer::loadFinishedWithCode, this, &KSyncAssistantWidget::onLoadFinishedWithCode);
    connect(container, &KxWebViewContainer::loadFinished, this, &KSyncAssistantWidget::onLoadFinished);
    // The last argument is a reference, which needs a direct call; a queued connection could not
    // carry it.
    connect(container, qOverload<const QString&, const QString&, int, bool&>(&KxWebViewContainer::loadError), this,
            &KSyncAssistantWidget::onLoadError);
    connect(container, &KxWebViewContainer::browserCreated, this,
            [] { logHost(__LINE__, "KSyncAssistantWidget::onBrowserCreated", "onBrowserCreated"); });
}

void KSyncAssistantWidget::rebuildWebContainerIfNeed(SyncAssistLoadScene scene)
{
    // The draw comes last, so the coin is tossed only for the retry button with the setting on; an
    // automatic retry gives false without a draw. The result is kept for the usage event.
    m_rebuildContainer = scene == Load_RetryButtonClick && NarvBoxSettings::enableRebuildWebContainer() && fairDraw();
    logHost(__LINE__, "KSyncAssistantWidget::rebuildWebContainerIfNeed",
            QString("rebuild web container :%1").arg(flag(m_rebuildContainer)));
    if (!m_rebuildContainer)
        return;
    m_frame->hide();
    // The retry button whose signal led here sits on the error page inside this frame. Deleting
    // the frame at once would destroy the sender in the middle of its own signal.
    m_frame->deleteLater();
    // These pointers lead into the old frame and would dangle once it is deleted.
    // createWebContainer() sets the first three again, and the host's requests for views set the
    // other two.
    m_frame = nullptr;
    m_host = nullptr;
    m_jsApi = nullptr;
    m_loadingPage = nullptr;
    m_errorPage = nullptr;
    createWebContainer();
    // A child made after its parent became visible stays hidden until it is shown.
    m_frame->show();
}

void KSyncAssistantWidget::showAndLoad()
{
    if (isHidden())
        show();
    reload(Load_Default);
}

// Every load starts here, whatever asked for it; scene decides only whether a rebuild is possible
// and what the log and the usage event say.
void KSyncAssistantWidget::reload(SyncAssistLoadScene scene)
{
    // m_host is used below without a check, so the delayed set-up has to have run by now.
    ensureInitialized();
    // The flag stays set once a page has shown, not only while it loads, so showAndLoad() on a
    // loaded page ends here. The paths that want a new load clear it first.
    if (m_loading)
        return;
    m_loading = true;
    // This may replace m_host, so it comes before the host is asked for anything.
    rebuildWebContainerIfNeed(scene);

    const bool switchUrl = NarvBoxSettings::enableSwitchUrl();
    // With switching off, the local file is used each time. With it on, the first load draws and
    // later ones take the other address: file, web root, file. An empty address does not raise
    // m_loadUrlCount, so if the very first one is empty, the next load draws again.
    const bool useLocalFile = !switchUrl || (m_loadUrlCount == 0 ? fairDraw() : !m_useLocalFile);
    const QString url = useLocalFile ? localFilePageUrl() : localWebRootPageUrl();
    m_loadScene = scene;
    m_lastUseLocalFile = m_useLocalFile;
    m_useLocalFile = useLocalFile;
    m_loadElapsed.restart();
    // Until a bad load code, a give-up or an empty address sets it, a failure counts as a
    // time-out.
    m_codeFailed = false;
    if (url.isEmpty()) {
        // No address is a failed load, which the person can try again, never a skeleton for ever.
        logHost(__LINE__, "KSyncAssistantWidget::reload",
                QString("url empty error, url flag: %1").arg(flag(useLocalFile)));
        // Set before the error shows, so that onLoadFailed() does not take this for a time-out.
        m_codeFailed = true;
        m_host->showError();
        return;
    }
    // Kept before the load starts, because onLoadFinishedWithCode() compares the address it is
    // given with this one.
    m_loadUrl = url;
    ++m_loadUrlCount;
    m_host->load(url);
    logHost(__LINE__, "KSyncAssistantWidget::reload",
            QString("reload url:%1, support rebuild flag:%2, support switch url flag:%3, scene:%4 , err reload "
                    "count:%5 ,timeout interval :%6")
                .arg(url, flag(NarvBoxSettings::enableRebuildWebContainer()), flag(switchUrl), keyName(scene))
                .arg(m_errReloadCount)
                .arg(NarvBoxSettings::loadTimeoutInterval()));
}

void KSyncAssistantWidget::onLoadFailed()
{
    // Read before any retry, since reload() resets m_codeFailed.
    const bool timedOut = !m_codeFailed;
    logHost(__LINE__, "KSyncAssistantWidget::onLoadFailed", timedOut ? "onLoadingTimeout" : "load failed");
    m_loading = false;
    // m_autoRetriesUsed is not reset after a success, so the limit holds for the widget's life: a
    // limit of 1 allows one automatic retry in all. An attempt that is retried posts no usage
    // event of its own.
    if (m_autoRetriesUsed < NarvBoxSettings::autoRetryCount() && NarvBoxSettings::enableAutoRetry()) {
        ++m_autoRetriesUsed;
        logHost(__LINE__, "KSyncAssistantWidget::onLoadFailed", "auto retry");
        reload(Load_AutoRetry);
        return;
    }
    // An error page made before the second press of the button is changed here; one made later
    // gets the same message as it is built.
    if (m_errorPage && m_errReloadCount > 1)
        m_errorPage->showRetryFailed();
    _onSendLoadResult(timedOut ? Load_Timeout : Load_Failed);
}

void KSyncAssistantWidget::onPageShown()
{
    _onSendLoadResult(settings::assistantUntilRender.value() ? Load_RenderFinished : Load_Finished);
}

void KSyncAssistantWidget::onLoadFinishedWithCode(const QUrl& url, int code)
{
    const QString text =
        QString("url:%1,code:%2,elapsed:%3").arg(url.toString()).arg(code).arg(m_loadElapsed.elapsed());
    logHost(__LINE__, "KSyncAssistantWidget::onLoadFinishedWithCode", text);
    m_loadCode = code;
    // A good code clears the failure, so a page that loads but does not render in time is reported
    // as Load_Timeout rather than Load_Failed.
    m_codeFailed = code != KxWebViewContainer::kLoadOk;
    if (settings::assistantUntilRender.value())
        m_loadWithCodeInfo = text + ",msg:getUntilRender";
    else if (!url.toLocalFile().isEmpty())
        m_loadWithCodeInfo = text + QString(",msg:%1").arg(url.toLocalFile());
    else if (!QDir::toNativeSeparators(url.toString())
                  .startsWith(QDir::toNativeSeparators(m_loadUrl), Qt::CaseInsensitive))
        m_loadWithCodeInfo = text + QString(",msg:%1_%2").arg(m_loadUrl, url.toString());
    else
        m_loadWithCodeInfo = text;
}

void KSyncAssistantWidget::onLoadFinished(bool ok)
{
    m_loadFinishedInfo = QString("ok:%1,elapsed:%2").arg(int(ok)).arg(m_loadElapsed.elapsed());
    logHost(__LINE__, "KSyncAssistantWidget::onLoadFinished", m_loadFinishedInfo);
    if (ok && m_jsApi)
        m_jsApi->notifyPageLoaded();
}

// handled is only recorded; leaving it unchanged leaves the decision about the error to the others
// that see it.
void KSyncAssistantWidget::onLoadError(const QString& url, const QString& message, int code, bool& handled)
{
    m_loadErrorInfo = QString("url:%1,msg:%2,code:%3,bool:%4,elapsed:%5")
                          .arg(url, message)
                          .arg(code)
                          .arg(flag(handled))
                          .arg(m_loadElapsed.elapsed());
    logHost(__LINE__, "KSyncAssistantWidget::onLoadError", m_loadErrorInfo);
}

void KSyncAssistantWidget::onRenderFinshed()
{
    logHost(__LINE__, "KSyncAssistantWidget::onRenderFinshed", "onRenderFinshed");
    // With the setting off, the page's report is only logged, as the host does not wait for it.
    if (settings::assistantUntilRender.value() && m_host)
        m_host->showPage();
}

void KSyncAssistantWidget::onReloadBtnClicked()
{
    // Counts presses of the button, not automatic retries. A failure after the first press (1)
    // keeps the plain error; after the second (2) the page says that the retry failed.
    ++m_errReloadCount;
    m_loading = false;
    reload(Load_RetryButtonClick);
}

void KSyncAssistantWidget::onCloseBtnClicked()
{
    // The error page is often there because there is no page: the window closes by itself.
    QWidget* top = window();
    // When the top-level window has an owner and carries the sub-window mark, the owner's window
    // is closed in its place; otherwise the widget's own.
    if (QWidget* owner = top->parentWidget();
        owner && top->property(KClientSvrProxy::subOwnedWindowFlagPropName).toBool())
        top = owner->window();
    top->close();
}

void KSyncAssistantWidget::_onSendLoadResult(SyncAssisLoadStatus status)
{
    // The local file is reported even when the load used the web root address; use_local_file
    // tells which one it was.
    const QString indexPath = NarvBoxHelper::skinFilePath(kPagePath);
    narvbox::postUsageEvent("narvbox_syncassist_loadresult",
                            {{"load_url", m_loadUrl},
                             {"index_exists", flag(QFileInfo(indexPath).isFile())},
                             {"index_path", indexPath},
                             {"load_with_code", m_loadWithCodeInfo},
                             {"load_finished", m_loadFinishedInfo},
                             {"load_error", m_loadErrorInfo},
                             {"load_status", keyName(status)},
                             {"elapsed", QString::number(m_loadElapsed.elapsed())},
                             {"err_reload_cnt", QString::number(m_errReloadCount)},
                             {"load_url_count", QString::number(m_loadUrlCount)},
                             {"load_scene", keyName(m_loadScene)},
                             {"rebuild_container", flag(m_rebuildContainer)},
                             {"use_local_file", flag(m_useLocalFile)},
                             {"last_use_local_file", flag(m_lastUseLocalFile)},
                             {"timeout_interval", QString::number(NarvBoxSettings::loadTimeoutInterval())},
                             {"load_code", QString::number(m_loadCode)},
                             {"event_version", "2.3"}});
    // Only the facts of a single load are cleared. m_useLocalFile, m_loadUrlCount and
    // m_errReloadCount stay, because the next choice of address and the retry message build on
    // them.
    m_loadWithCodeInfo.clear();
    m_loadFinishedInfo.clear();
    m_loadErrorInfo.clear();
    m_rebuildContainer = false;
    m_lastUseLocalFile = false;
    m_loadCode = -9999;
    m_loadScene = Load_Default;
}

// Sent at each show and each sign-in; no reply is handled.
void KSyncAssistantWidget::subscribeNotify()
{
    genericRequest("syncAssistantSubscribeNotify", {{"type", "true"}}).send();
}

void KSyncAssistantWidget::showEvent(QShowEvent* event)
{
    emit sigMainWinInfoCollect();
    commandLineRequest("/fileTransfer=showTransferUI").send();
    // Null until the browser is built, and the widget can be shown before that.
    if (m_jsApi)
        m_jsApi->notifyHostShown();
    subscribeNotify();
    KLiteUiDelayInit<QWidget>::showEvent(event);
}

void KSyncAssistantWidget::hideEvent(QHideEvent* event)
{
    commandLineRequest("/fileTransfer=hideTransferUI").send();
    KLiteUiDelayInit<QWidget>::hideEvent(event);
}

void KSyncAssistantWidget::onLoginStatusChanged(bool loggedIn)
{
    if (!loggedIn) {
        // The member is null before the page's destructor runs, so code reached from there finds
        // no page instead of one half destroyed.
        delete std::exchange(m_msgPage, nullptr);
        return;
    }
    // A second sign-in notice without a sign-out in between keeps the existing page.
    if (!m_msgPage)
        createMessagePage();
    subscribeNotify();
}

void KSyncAssistantWidget::onMsgChannelTabUnreadInfo(quint64 unread, quint64)
{
    // Compared before the new count is stored. Going from 3 to 5 asks for attention; going from 5
    // to 2 only stores the 2.
    const bool more = unread > m_unreadMsgCount;
    m_unreadMsgCount = quint32(unread);
    // The person may have turned the blinking off in the settings.
    if (more && narvbox::settings::trayIconFlickClosed.value() != QLatin1String("true"))
        if (NarvBoxMainWindowBase* window = narvbox::mainWindow())
            emit window->trayAttentionRequested();
}

void KSyncAssistantWidget::onNotifyShowSubDlg(int dialog)
{
    // The number comes from the page, so an unknown one is ignored.
    switch (dialog) {
    case KSyncAssistantMainWinHandler::SyncFolderCheck:
        return checkUnsyncFolders({});
    case KSyncAssistantMainWinHandler::ShareFolder:
        return showShareFolderWidget(true, {});
    case KSyncAssistantMainWinHandler::ToolPage:
        if (m_toolPage)
            m_toolPage->showDialog(true, true);
        return;
    case KSyncAssistantMainWinHandler::MessagePage:
        return showMessagePage();
    default:
        return;
    }
}

void KSyncAssistantWidget::showMessagePage()
{
    if (m_msgPage)
        m_msgPage->showDialog(true, true);
}

void KSyncAssistantWidget::onShowFolderShareTab()
{
    showShareFolderWidget(true, {});
}

void KSyncAssistantWidget::showShareFolderWidget(bool show, const QStringList& options)
{
    ShareFolderWidget::open(m_shareFolderWidget, show, options);
}

void KSyncAssistantWidget::checkUnsyncFolders(const QString& param)
{
    // Every Linux counts as a system that the sync folders support.
    if (const QString userId = KDrelUtil::instance()->getUserId(); !userId.isEmpty()) {
        genericRequest("getSyncFolderList", {{"userID", userId},
                                             {"checkAndShowUnsyncFolders", "true"},
                                             {"forceUpdate", "true"},
                                             {"noDataReply", "true"}})
            .send();
    }
    // {"callFrom":"tray"} in Base64 gives "tray". An empty param gives no name, and
    // "syncAssistant" stands in for it below.
    const QString callFrom =
        JsonHelper::convertByteArrayToQJson(QByteArray::fromBase64(param.toUtf8())).value("callFrom").toString();
    // Made at the first use and kept for later ones; the destructor deletes it.
    if (!m_syncFolderDlgMgr)
        m_syncFolderDlgMgr = new SyncFolderDlgMgr;
    m_syncFolderDlgMgr->getSyncFolderCount(callFrom.isEmpty() ? "syncAssistant" : callFrom);
}

} // namespace narvbox
