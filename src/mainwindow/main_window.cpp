/*
 * Runs the main window from its making to its hiding, holding either the header bar with the tabs
 * or the compact assistant. The constructor fixes mode, size, request table and timer;
 * setupWindow() has to follow, since it makes the content, the tray icon and the bubbles, and code
 * that can run before it tests those pointers for null. Work comes in through the request table,
 * the tray's command lines and an event filter on the whole application. Closing ends in hide(),
 * whose event gives up the status lock and starts the countdown that lets the pages go; the next
 * show stops that countdown.
 */
#include "mainwindow/main_window.h"

#include "core/core_base.h"
#include "core/helpers/debug_output.h"
#include "core/helpers/display_text.h"
#include "core/helpers/preferences.h"
#include "core/helpers/radar_folders.h"
#include "core/helpers/switches.h"
#include "core/helpers/tabs.h"
#include "core/helpers/windows.h"
#include "core/nc_hit_test_event.h"
#include "core/request.h"
#include "core/settings/main_window.h"
#include "core/settings/sync_assistant.h"
#include "core/usage_event.h"
#include "features/radar/radar_scan_tasks.h"
#include "mainwindow/central_area.h"
#include "mainwindow/desktop_bubbles.h"
#include "mainwindow/dialogs/content_search_guide.h"
#include "mainwindow/dialogs/lnk_dialog.h"
#include "mainwindow/dialogs/questions.h"
#include "mainwindow/header_bar.h"
#include "platform/os/memory.h"
#include "platform/runtime/product.h"
#include "platform/ui/draw_helper.h"
#include "platform/ui/lite_style.h"
#include "platform/ui/tray_icon.h"
#include "platform/ui/widgets/button_keys.h"
#include "platform/ui/widgets/shadow_border.h"
#include "platform/web/page_host.h"
#include "routers/message_router.h"
#include "routers/radar_router.h"
#include "syncassistant/sync_assistant_widget.h"
#include "uikit/dialogs/window_geometry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Other processes learn from the lock of this name that the window is shown, so a change made only
// here would cut them off.
constexpr char kStatusLockName[] = "__#_NARVBOX_MAINWINDOW_STATUS_KEY_#__";
// This size and the assistant's are unscaled: they pass through KLiteStyle::dpiScaledSize() before
// they reach the window.
constexpr QSize kNormalSize(900, 580);
constexpr QSize kAssistantSize(420, 650);
constexpr int kShadowWidth = 10;
constexpr int kCornerRadius = 4;
constexpr int kMemoryTrimDelayMs = 200;
/// Long enough after its pages have gone for the engine to have ended their process and let go of what they held.
constexpr int kLibrariesReleaseDelayMs = 3000;
/// The tray's Exit, which asks first.
const QString kTrayExitCommand = QStringLiteral("/action=exitdlg /from=traymenu");

/// A setting that is no positive number falls back to the default.
int positiveOr(const QString& text, int fallback)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    // "640" gives 640, while "abc", "0", "-5" and a number too large for an int all give the
    // fallback.
    return ok && value > 0 ? value : fallback;
}

QString windowIconPath(bool syncAssistantMode)
{
    // The assistant's icon needs both the mode and the product switch. The tray shows the same
    // icon, because setupWindow() takes it from the window.
    return syncAssistantMode && qzr::kcmc::support("NarvBoxMainWindowSetAssistantDriveIcon")
               ? ":/icons/cloud_logo.ico"
               : ":/icons/narv_cloud_logo.ico";
}

/// The tab that stands for a kind of window which opens on its own.
Tab mainTabFor(Tab tab)
{
    if (!qzr::kcmc::support("NarvBoxSetCurrentTabByFunction"))
        return Tab::RecentFile;
    const bool folders = tab == Tab::DesktopSync || tab == Tab::SyncFolder;
    // The two folder kinds go to CloudMgr in both editions. The others, such as NoteFile, go to
    // MsgChannel, or to CloudMgr in the intranet version.
    return !narvbox::NarvBoxHelper::isIntranetVersion() && !folders ? Tab::MsgChannel : Tab::CloudMgr;
}

/// The tabs whose request the message router turns into a separate window.
bool opensSeparateWindow(Tab tab)
{
    // Share belongs here for its window, but selectTab() returns before it would ask mainTabFor()
    // about it.
    constexpr Tab kTabs[] = {Tab::TeamFile,    Tab::DocMsg, Tab::NoteFile,  Tab::FileRadar,
                             Tab::DesktopSync, Tab::Share,  Tab::SyncFolder};
    return std::find(std::begin(kTabs), std::end(kTabs), tab) != std::end(kTabs);
}

} // namespace

// The mode is read once and is const, so later branches on it agree with the content that
// initCentralWidget() builds.
NarvBoxMainWindow::NarvBoxMainWindow(QWidget* parent)
    : NarvBoxMainWindowBase(parent)
    , m_statusLock(kStatusLockName)
    , m_syncAssistantMode(narvbox::NarvBoxHelper::isSyncAssistantMode())
{
    // A first size only: restoreWindowGeometry() fixes it again, cut down to what the work area
    // holds.
    setFixedSize(KLiteStyle::dpiScaledSize(defaultSize(m_syncAssistantMode)));

    const QString title = m_syncAssistantMode ? narvbox::NarvBoxHelper::driveDisplayName() : tr("NARV Box");
    setWindowTitle(title);
    narvbox::settings::mainWindowName.set(title);

    // Qt then clears nothing before a paint event, so the window's own painting has to cover its
    // whole area.
    setAttribute(Qt::WA_NoSystemBackground);
    // Only the compact assistant stays above other windows: the main window would cover those that it opens.
    Qt::WindowFlags flags = Qt::Window | Qt::FramelessWindowHint;
    if (m_syncAssistantMode)
        flags |= Qt::WindowStaysOnTopHint;
    // Done before the first show, because setWindowFlags() hides a window that is already visible.
    setWindowFlags(flags);

    m_shadow = new KLiteShadowBorder(this, false, kShadowWidth);
    m_shadow->setNeedCheckWinState(true);
    m_shadow->setRadius(px(kCornerRadius));
    KDrawHelper::regUISurface(this, "narvBox");

    addRequests();
    connect(qApp, &QCoreApplication::aboutToQuit, this, &NarvBoxMainWindow::onAppAboutToQuit);
    connect(this, &NarvBoxMainWindowBase::windowReadyToShow, this, &NarvBoxMainWindow::onWindowReadyToShow);
    if (NarvBoxCoreBase* core = NarvBoxCoreBase::instance(); core && !m_syncAssistantMode) {
        // A press on the title reaches the window again through the core, after what the press itself does.
        connect(this, &NarvBoxMainWindowBase::sigTitleLButtonClick, core, &NarvBoxCoreBase::sigTitleLButtonClick,
                Qt::QueuedConnection);
        // The way back. Both legs are queued, as is the call in notePress() that starts them, so
        // onWindowTitleClicked() runs a few turns of the event loop after the press.
        connect(core, &NarvBoxCoreBase::sigTitleLButtonClick, this, &NarvBoxMainWindow::onWindowTitleClicked,
                Qt::QueuedConnection);
    }
    setWindowIcon(QIcon(windowIconPath(m_syncAssistantMode)));
    // On the application the filter sees the events of other windows too, so eventFilter() has to
    // pick out those of this one.
    qApp->installEventFilter(this);

    // hideEvent() starts it and showEvent() stops it without testing for null, so it has to exist
    // before the window is first shown.
    m_pageRelease = new QTimer(this);
    m_pageRelease->setSingleShot(true);
    connect(m_pageRelease, &QTimer::timeout, this, &NarvBoxMainWindow::releasePages);
}

NarvBoxMainWindow::~NarvBoxMainWindow()
{
    // Events that the children still receive while they are destroyed no longer pass through this
    // window.
    qApp->removeEventFilter(this);
}

QSize NarvBoxMainWindow::defaultSize(bool syncAssistantMode)
{
    if (!syncAssistantMode)
        return kNormalSize;
    // Read on the first call and kept until the process ends, so that the constructor and the
    // geometry code work with one size even if the settings change in between.
    static const QSize size = syncAssistantSize();
    return size;
}

QSize NarvBoxMainWindow::syncAssistantSize()
{
    // Each side falls back by itself: a width of "500" with a height of "tall" gives 500 by 650.
    return {positiveOr(narvbox::settings::assistantWidth.value(), kAssistantSize.width()),
            positiveOr(narvbox::settings::assistantHeight.value(), kAssistantSize.height())};
}

void NarvBoxMainWindow::setupWindow()
{
    initCentralWidget();
    restoreWindowGeometry();

    // Icon and title come from the window, so the constructor must have set both. Each entry
    // carries a command line, which comes back through commandRequested.
    m_tray = new KTrayIcon(
        windowIcon(), windowTitle(),
        {{tr("Open"), "/from=tray"}, {tr("Transfers"), "/tab=FileTransfer /from=tray"}, {tr("Exit"), kTrayExitCommand}},
        this);
    connect(m_tray, &KTrayIcon::commandRequested, this, [](const QString& command) {
        // Looked up anew for each command; without a core the command is dropped. Exit skips the
        // command line only when the exit dialog is switched off.
        NarvBoxCoreBase* core = NarvBoxCoreBase::instance();
        if (!core)
            return;
        // Whoever answered "Don't remind me next time" in the exit dialog is not asked again.
        if (command == kTrayExitCommand && !narvbox::settings::showExitDialog.value())
            core->onExitNarvboxAndTray();
        else
            core->handleCommandLine(command, false);
    });
    connect(this, &NarvBoxMainWindowBase::trayAttentionRequested, this, [this] {
        // Flashing ends when the window is activated, see event(). An active window would get no
        // such event, and its icon would go on flashing.
        if (!isVisible() || !isActiveWindow())
            m_tray->setFlashing(true);
    });
    // The bubbles come where the tray is.
    m_bubbles = new NarvBoxDesktopBubbles(this);
}

void NarvBoxMainWindow::initCentralWidget()
{
    auto* container = new QWidget(this);
    auto* layout = new QVBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Only one branch runs, so m_headerBar and m_centralArea are null in the assistant and
    // m_syncAssistant is null in the normal mode. Other methods test these pointers instead of the
    // mode.
    if (!m_syncAssistantMode) {
        // The layout moves both widgets from this window into the container; their window() is
        // still this one.
        m_headerBar = new NarvBoxHeaderBar(this);
        m_centralArea = new NarvBoxCentralArea(this);
        layout->addWidget(m_headerBar);
        layout->addWidget(m_centralArea, 1);
        connect(m_headerBar, &NarvBoxHeaderBar::minBtnClicked, this, &NarvBoxMainWindow::onMinBtnClicked);
        connect(m_headerBar, &NarvBoxHeaderBar::closeBtnClicked, this, &NarvBoxMainWindow::onCloseBtnClicked);
        connect(m_headerBar, &NarvBoxHeaderBar::restoreMaxBtnClicked, this, &NarvBoxMainWindow::onRestoreMaxBtnClicked);
        connect(m_centralArea, &NarvBoxCentralArea::sigMsgCountChanged, this,
                &NarvBoxMainWindowBase::sigMsgCountChanged);
    } else {
        m_syncAssistant = new narvbox::KSyncAssistantWidget(this);
        layout->addWidget(m_syncAssistant, 1);
    }
    setCentralWidget(container);
}

void NarvBoxMainWindow::addRequests()
{
    // The request is a map with "tab", "source" and "params". A missing key reads as 0 or as
    // empty, so a request without "tab" means the tab numbered 0.
    requests().add(MainWindowRequest::CurrentTab, [this](const QVariant& request) {
        const QVariantMap values = request.toMap();
        selectTab(Tab(values.value("tab").toInt()), values.value("source").toString(), values.value("params").toMap());
    });
    requests().add(MainWindowRequest::CloudSettingsPage, [this](const QVariant& param) {
        // In the assistant mode there is no central area, and the request is dropped.
        if (NarvBoxTabPage* page = m_centralArea ? m_centralArea->page(Tab::CloudMgr) : nullptr)
            page->onTabRequest(param.toString());
    });
    requests().add(MainWindowRequest::SyncAssistantMessagePage, [this](const QVariant&) {
        if (m_syncAssistant)
            m_syncAssistant->showMessagePage();
    });
    requests().add(MainWindowRequest::ContentSearchGuide, [this](const QVariant&) {
        narvbox::postUsageEvent("narvbox_mainbox_searchpanel_fulltextupdatepopup_show");
        NarvBoxContentSearchGuideDialog guide(this);
        // exec() runs an event loop of its own: the request returns only after the dialog has
        // closed, and other events are handled meanwhile.
        guide.exec();
    });
}

void NarvBoxMainWindow::selectTab(Tab tab, const QString& source, const QVariantMap& params)
{
    // A request for NoteFile opens that window and also turns the main window to the tab
    // mainTabFor() names. Share leaves the current tab as it is.
    if (opensSeparateWindow(tab)) {
        NarvBoxMessageRouter::instance()->delayShowAppDlg(tab, source, params);
        if (tab == Tab::Share)
            return;
        tab = mainTabFor(tab);
    }
    if (m_centralArea)
        m_centralArea->switchToTab(tab);
}

void NarvBoxMainWindow::scanDesktopFiles(const QString& source)
{
    KRadarGetFileListTask(narvbox::NarvBoxHelper::DesktopRadar, NarvBoxRadarRouter::instance()->radarBlackList())
        .start(this,
               [this, source](int, const QList<DetectionFileInfo>& files) { onGetDesktopDirFiles(source, files); });
}

void NarvBoxMainWindow::offerDesktopSync(const QString& source)
{
    narv::drel::QueryDesktopSyncSwitchStateArg argument;
    argument.userId = narvbox::signedInUserId().toStdString();
    typedRequest<QueryDesktopSyncSwitchStateResult>("queryDesktopSyncSwitchState", std::move(argument))
        .send(this, [this, source](bool ok, const QString&, const QueryDesktopSyncSwitchStateResult& result) {
            // A failed query counts as switched off: the person is asked, and nothing is turned on
            // unasked.
            if (ok && result.switchOn)
                return scanDesktopFiles(source);
            // The answer may come after the window has gone, hence the guarded pointer; the source
            // is captured by value for the same reason.
            narvbox::askToTurnOnDesktopSync(this, [window = QPointer(this), source] {
                if (window)
                    window->scanDesktopFiles(source);
            });
        });
}

void NarvBoxMainWindow::onGetDesktopDirFiles(const QString& source, const QList<DetectionFileInfo>& files)
{
    // Summed in 64 bits: two files of 2 GB each would already overflow an int.
    qint64 total = 0;
    for (const DetectionFileInfo& file : files)
        total += file.fileSize;
    narv::drel::TurnOnDesktopSyncArg argument;
    argument.userId = narvbox::signedInUserId().toStdString();
    // An empty desktop still sends the request, with a count and a size of 0.
    argument.fileCount = int(files.size());
    argument.fileTotalSize = total;
    argument.extraParam = {{"source", source.toStdString()}};
    typedRequest("turnOnDesktopSync", std::move(argument)).send();
}

void NarvBoxMainWindow::showSyncFolderList(const QString& param)
{
    // At most one of the two widgets exists, depending on the mode; before setupWindow() neither
    // does, and the call does nothing.
    if (m_centralArea)
        m_centralArea->showSyncFolderList(param);
    if (m_syncAssistant)
        m_syncAssistant->checkUnsyncFolders(param);
}

void NarvBoxMainWindow::openShareFolder(bool show, const QStringList& options)
{
    if (m_centralArea)
        m_centralArea->openShareFolder(show, options);
    if (m_syncAssistant)
        m_syncAssistant->showShareFolderWidget(show, options);
}

void NarvBoxMainWindow::showWindow(bool fromShowSwitch)
{
    // Taken before show() changes the answer.
    const bool hidden = !isVisible();
    if (fromShowSwitch && hidden)
        emit windowShowFromTaskIcon();
    // A minimised window still counts as visible in Qt, so both are tested. A window already on
    // the screen is only raised, and onWindowReadyToShow() does not report it as shown again.
    if (hidden || isMinimized())
        emit windowReadyToShow();

    // Restoring below may reach followStateChange(), which would otherwise take it for the
    // person's own restore and emit windowReadyToShow a second time.
    m_showing = true;
    if (isMinimized()) {
        Qt::WindowStates state = windowState() & ~Qt::WindowMinimized;
        // A window minimised while maximised comes back maximised; one minimised from its normal
        // size comes back to that size, as the active window.
        state |= m_stateBeforeMinimized & Qt::WindowMaximized ? Qt::WindowMaximized : Qt::WindowActive;
        setWindowState(state);
    }
    if (m_centralArea)
        m_centralArea->refreshCurrentTab();
    show();
    if (m_syncAssistant)
        m_syncAssistant->showAndLoad();
    m_showing = false;

    // Raised and given the keyboard even while another program has it, as a person who asked for it expects.
    narvbox::NarvBoxHelper::forceForegroundWindow(this);
    // Activation emits this signal as well, so listeners may hear it twice for one call.
    emit windowShowToFront();
}

void NarvBoxMainWindow::onMinBtnClicked()
{
    showMinimized();
}

void NarvBoxMainWindow::onRestoreMaxBtnClicked()
{
    if (isMaximized())
        showNormal();
    else
        showMaximized();
}

void NarvBoxMainWindow::onCloseBtnClicked()
{
    // The first close may offer a desktop shortcut; the window then hides when the person has answered.
    if (!NarvBoxLnkDialog::offer(this, this, &NarvBoxMainWindow::onLnkDialogDisappear))
        onLnkDialogDisappear();
}

void NarvBoxMainWindow::onLnkDialogDisappear()
{
    // The place is saved and windowClose is emitted while the window is still there; hide() comes
    // after both.
    saveWindowGeometry();
    emit windowClose();
    hide();
    QTimer::singleShot(kMemoryTrimDelayMs, this, &NarvBoxMainWindow::onStashProcessMemory);
}

void NarvBoxMainWindow::endSyncAssistantMode()
{
    // Hidden first, so that the message about the tray appears once the window has gone there. In
    // the normal mode the window just hides.
    onLnkDialogDisappear();
    if (m_syncAssistantMode && m_bubbles)
        m_bubbles->tell(tr("The main window comes at the next start"),
                        tr("Until then Narvbox keeps syncing in the tray."));
}

void NarvBoxMainWindow::onStashProcessMemory()
{
    os::releaseFreeMemory();
}

void NarvBoxMainWindow::releasePages()
{
    // A window that is back on the screen keeps its pages.
    if (isVisible())
        return;
    // Only the pages of the window's own tabs: a window of its own that is a child of this one may be open.
    for (PageHost* host : findChildren<PageHost*>()) {
        // window() gives the nearest top-level ancestor. A dialog's page is found among the
        // children too, but its window() is the dialog, so it is passed over.
        const auto* owner = qobject_cast<const QWidget*>(host->parent());
        if (owner && owner->window() == this)
            host->release();
    }
    QTimer::singleShot(kLibrariesReleaseDelayMs, this, &NarvBoxMainWindow::releaseLibraries);
}

// Nothing of the program shows until the window comes back: the code that drew it need not stay mapped meanwhile.
void NarvBoxMainWindow::releaseLibraries()
{
    // Nothing cancels the delayed call when a window opens during those three seconds, so
    // visibility is tested again here, for every window of the program.
    const QWidgetList windows = QApplication::topLevelWidgets();
    if (std::any_of(windows.cbegin(), windows.cend(), [](const QWidget* window) { return window->isVisible(); }))
        return;
    os::releaseFreeMemory();
    os::releaseMappedLibraries();
}

void NarvBoxMainWindow::onAppAboutToQuit()
{
    saveWindowGeometry();
}

void NarvBoxMainWindow::onMainWindowFirstShown()
{
    if (narvbox::NarvBoxHelper::isDebugViewLogEnabled())
        narvbox::NarvBoxHelper::debugOutput("Main window first show!");
    if (NarvBoxCoreBase* core = NarvBoxCoreBase::instance())
        QMetaObject::invokeMethod(core, &NarvBoxCoreBase::firstMainWindowShown, Qt::QueuedConnection);
}

void NarvBoxMainWindow::onTitleLButtonClick()
{
    if (!m_syncAssistantMode)
        emit sigTitleLButtonClick();
}

void NarvBoxMainWindow::onWindowTitleClicked()
{
    if (m_syncAssistantMode)
        return;
    // Takes the keyboard focus from the child that had it, such as an input field.
    if (m_headerBar)
        m_headerBar->setFocus(Qt::MouseFocusReason);
    emit windowTitleClicked();
}

void NarvBoxMainWindow::onWindowReadyToShow()
{
    const QString source = narvbox::settings::showSrc.value();
    // Cleared before the mode is looked at, so that a source counts for one show only: with
    // "desktop" set, this show reports "desktop" and the next one "normal".
    narvbox::settings::showSrc.set({});
    if (m_syncAssistantMode)
        return;
    narvbox::postUsageEvent("narvbox_mainbox_show", {{"source", source.isEmpty() ? "normal" : source}});
    if (m_centralArea && m_centralArea->currentTab() == Tab::DocMsg)
        NarvBoxMessageRouter::instance()->setSendEditFocus();
}

bool NarvBoxMainWindow::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::WindowActivate:
        // Activation can come before setupWindow() has made the tray icon.
        if (m_tray)
            m_tray->setFlashing(false);
        emit windowShowToFront();
        break;
    case QEvent::WindowDeactivate:
        saveWindowGeometry();
        break;
    case QEvent::WindowStateChange:
        // The event carries only the old state; windowState() already gives the new one.
        followStateChange(static_cast<QWindowStateChangeEvent*>(event)->oldState());
        break;
    default:
        break;
    }
    // The cases above only watch: the base class still handles every event.
    return NarvBoxMainWindowBase::event(event);
}

void NarvBoxMainWindow::followStateChange(Qt::WindowStates oldState)
{
    const Qt::WindowStates state = windowState();
    if (state & Qt::WindowMinimized) {
        // Other flags can change while the window stays minimised. Only the step into that state
        // is remembered and reported, or the state to restore would be overwritten with a
        // minimised one.
        if (!(oldState & Qt::WindowMinimized)) {
            m_stateBeforeMinimized = oldState;
            emit windowMinimize();
        }
        emit windowStateChange();
        return;
    }
    if (state & Qt::WindowMaximized && !(oldState & Qt::WindowMaximized))
        emit windowMaximized();
    // Minimised to anything else counts, and so does maximised to normal. Normal to maximised does
    // not.
    const bool restored = oldState & Qt::WindowMinimized || (oldState & Qt::WindowMaximized && !isMaximized());
    // showWindow() has already emitted windowReadyToShow for its own restore.
    if (restored && !m_showing) {
        emit windowRestored();
        m_shadow->notifyRestoredWinState();
        // The person brought the window back from the task bar: it is shown anew.
        if (oldState & Qt::WindowMinimized)
            emit windowReadyToShow();
    }
    // A window that was dragged under a panel at the top comes back below it.
    const QRect area = getMonitorWorkArea(this);
    // With the work area's top at 30 and px(10) being 10, a window at y 19 is moved and one at y
    // 20 stays. The move also takes it to the area's left edge. m_firstPaint is true once the
    // window has painted, so its first placing is left alone.
    if (!isMaximized() && !isFullScreen() && m_firstPaint && area.isValid() && area.top() - px(10) > y())
        move(area.topLeft());
    emit windowStateChange();
}

void NarvBoxMainWindow::keyPressEvent(QKeyEvent* event)
{
    // A focused button gets the key first; only a key it does not use goes on to QWidget.
    if (!zoreroz::pressFocusedButton(this, event))
        QWidget::keyPressEvent(event);
}

void NarvBoxMainWindow::paintEvent(QPaintEvent* event)
{
    NarvBoxMainWindowBase::paintEvent(event);
    // The flag turns true at the first paint and stays so, which lets the code below run once.
    if (std::exchange(m_firstPaint, true))
        return;
    // Put off until the event loop turns again, so that the paint is finished before the core is
    // told.
    QTimer::singleShot(0, this, &NarvBoxMainWindow::onMainWindowFirstShown);
}

void NarvBoxMainWindow::showEvent(QShowEvent* event)
{
    // The exchange records the assistant's use once for this window, however often it is shown.
    if (m_syncAssistantMode && !std::exchange(m_syncAssistantUseRecorded, true))
        narvbox::NarvBoxHelper::markSyncAssistantUsed();
    // Another process may hold the lock; this window tries again at its next show.
    if (!m_statusLock.isAcquired())
        m_statusLock.tryAcquire();
    // Stops the countdown before it can take the pages from a window that is in use again.
    m_pageRelease->stop();
    NarvBoxMainWindowBase::showEvent(event);
}

void NarvBoxMainWindow::hideEvent(QHideEvent* event)
{
    // Given up on every hide, also when the window system hides the window; the following show
    // event tries to take it again.
    m_statusLock.release();
    // A spontaneous hide comes from the window system, as when the window is minimised, and keeps
    // the pages. A negative setting counts as 0, which lets them go at the next turn of the event
    // loop.
    if (!event->spontaneous())
        m_pageRelease->start(std::chrono::seconds(std::max(0, narvbox::settings::pagesKeptHiddenSeconds.value())));
    NarvBoxMainWindowBase::hideEvent(event);
}

void NarvBoxMainWindow::closeEvent(QCloseEvent* event)
{
    // The window manager's close is the close button's: the window goes to the tray.
    event->ignore();
    onCloseBtnClicked();
}

bool NarvBoxMainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Qt delivers the press to the native window object as well, which is no widget. The test
    // leaves that out and makes the cast below valid.
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        // Presses in dialogs and other windows of the program also come through here and are left
        // out.
        if (widget->window() == this)
            notePress(widget, static_cast<QMouseEvent*>(event));
    }
    // The press is only noted, not taken: it still reaches its widget unless the base class stops
    // it.
    return NarvBoxMainWindowBase::eventFilter(watched, event);
}

void NarvBoxMainWindow::notePress(QWidget* target, QMouseEvent* press)
{
    // A press that a child does not take goes on to its parent: it is one press, told once.
    if (press->timestamp() != m_lastPressTime) {
        // The timestamp stays the same while one press climbs from child to parent, so the router
        // hears of it once.
        m_lastPressTime = press->timestamp();
        NarvBoxMessageRouter::instance()->buttonDown(winId());
    }
    // From here on the code runs for each widget that the press reaches. If a child does not
    // answer Caption and lets the press pass, its parent is asked in turn.
    if (press->button() != Qt::LeftButton || m_syncAssistantMode)
        return;
    KNarvBoxNcHitTestEvent hitTest(target->mapFromGlobal(press->globalPos()), press);
    // sendEvent() returns after the widget has answered, so the result can be read at once and the
    // event can live on the stack.
    QCoreApplication::sendEvent(target, &hitTest);
    // Queued, so that the widget handles the press before the title click is announced.
    if (hitTest.result == KNarvBoxNcHitTestEvent::Caption)
        QMetaObject::invokeMethod(this, &NarvBoxMainWindow::onTitleLButtonClick, Qt::QueuedConnection);
}
