/*
 * Runs the desktop-sync window, whose body moves between a loading page, the file list and two
 * guides as the radar router's signals tell it. The outer stack chooses between loading and the
 * main page, the inner one what the main page shows below the title. showContent() puts up the
 * loading page, starts the scan and asks for the storage figures; that reply separately settles
 * the space tips and the title's separator. The dialog builds this body on its first showing and
 * reuses it afterwards.
 */
#include "features/radar/desktop_sync_dlg.h"

#include "cloudclient/cloud_file_proxy.h"
#include "cloudclient/drel_util.h"
#include "core/core_base.h"
#include "core/helpers/display_text.h"
#include "core/helpers/switches.h"
#include "core/helpers/windows.h"
#include "core/main_window_base.h"
#include "features/radar/desktop_sync_file_widget.h"
#include "features/radar/desktop_sync_state.h"
#include "features/radar/refresh_model.h"
#include "features/radar/space_full_tips.h"
#include "platform/ui/lite_style.h"
#include "platform/ui/privilege_resource.h"
#include "routers/radar_router.h"
#include "uikit/guides/desktop_sync_empty_page.h"
#include "uikit/guides/loading_page.h"
#include "uikit/guides/radar_switch_guide.h"

#include <QHBoxLayout>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

// The desktop's type number in the router's signals and in RefreshModel; the slots that receive a
// type ignore other values.
constexpr int kDesktop = 4;
constexpr QSize kWindowSize(840, 600);
/// The pay information's status for a place where nothing is offered.
constexpr int kNoOffer = 2;

NarvBoxCommonDialog::AppTypeInfo desktopSyncWindow()
{
    return {narvbox::NarvBoxHelper::desktopSyncDisplayName(), "Desktop Sync", "desktop_sync"};
}

} // namespace

KDesktopSyncContentWidget::KDesktopSyncContentWidget(QWidget* parent)
    : QWidget(parent)
{
    // Comes before the connections, because the slots use the stacks and the file list without
    // checking them for null.
    initUi();
    NarvBoxRadarRouter* router = NarvBoxRadarRouter::instance();
    connect(router, &NarvBoxRadarRouter::sigShowDesktopSyncFiles, this,
            &KDesktopSyncContentWidget::onShowRadarGenerFiles);
    connect(router, &NarvBoxRadarRouter::sigSetFileListCurentWidget, this,
            &KDesktopSyncContentWidget::onSetFileListCurrentWidget);
    connect(router, &NarvBoxRadarRouter::sigShowRadarFileEmptyGuide, this,
            &KDesktopSyncContentWidget::onShowRadarFileEmptyGuide);
    connect(router, &NarvBoxRadarRouter::sigShowRadarFileSwitchGuide, this,
            &KDesktopSyncContentWidget::onShowRadarFileSwitchGuide);
    connect(router, &NarvBoxRadarRouter::sigShowDesktopFileLoadingGuide, this,
            &KDesktopSyncContentWidget::onShowRadarFileLoadingGuide);
    // Queued, so the slot runs only after the emitting code has finished. The desktop's model may
    // have changed hands by then, which is why the slot compares it first.
    connect(router, &NarvBoxRadarRouter::sigDesktopFileListInited, this,
            &KDesktopSyncContentWidget::onDesktopFileListInit, Qt::QueuedConnection);
    connect(router, &NarvBoxRadarRouter::sigShowDesktopFileList, this, &KDesktopSyncContentWidget::onShowFileList);
}

void KDesktopSyncContentWidget::initUi()
{
    m_outerStack = new QStackedLayout(this);
    m_loadingPage = new NarvBoxDocMsgLoadingWidget(this, -1);
    m_outerStack->addWidget(m_loadingPage);

    m_mainPage = new QWidget(this);
    auto* main = new QVBoxLayout(m_mainPage);
    main->setContentsMargins(px(19), 0, px(24), 0);
    main->setSpacing(0);

    // Made without a parent because m_mainPage already has its layout; addLayout() below takes
    // ownership.
    m_innerStack = new QStackedLayout;
    m_innerStack->setSpacing(0);
    m_innerStack->setContentsMargins(0, 0, 0, 0);
    m_fileList = new DesktopSyncFileWidget(m_mainPage);
    m_emptyGuide = new NarvBoxDesktopSyncEmptyGuideWidget(m_mainPage);
    m_switchGuide = new NarvBoxFileRadarSwitchGuideWidget(m_mainPage);
    m_switchGuide->setRadarType(kDesktop);
    connect(m_switchGuide, &NarvBoxFileRadarSwitchGuideWidget::guidBtnClicked, NarvBoxRadarRouter::instance(),
            &NarvBoxRadarRouter::onOpenRadarSwitch);
    m_innerStack->addWidget(m_fileList);
    m_innerStack->addWidget(m_emptyGuide);
    m_innerStack->addWidget(m_switchGuide);

    // The file list has to exist before the title, whose state widget is given it here. The order
    // on screen comes from the addWidget() and addLayout() calls, not from the order of creation.
    m_title = new DesktopSyncTitleWidget(m_mainPage);
    m_title->stateWidget()->setFileList(m_fileList);
    connect(m_title, &DesktopSyncTitleWidget::sigHideSpaceFullTips, this,
            &KDesktopSyncContentWidget::onHideSpaceFullTips);
    connect(m_fileList, &DesktopSyncFileWidget::sigGetDesktopInfoFinished, m_title,
            &DesktopSyncTitleWidget::onGetDesktopInfoFinished);
    main->addWidget(m_title);

    m_tips = new SpaceFullTipsWidget(m_mainPage);
    // Stays hidden until a storage reply decides that it should show.
    m_tips->hide();
    auto* tipsRow = new QHBoxLayout;
    tipsRow->setContentsMargins(px(5), 0, px(23), 0);
    tipsRow->addWidget(m_tips);
    main->addLayout(tipsRow);
    main->addSpacing(px(12));
    main->addLayout(m_innerStack);

    m_outerStack->addWidget(m_mainPage);
    // The body starts on the main page; the loading page comes up when showContent() asks for it.
    m_outerStack->setCurrentWidget(m_mainPage);
    connect(m_tips, &SpaceFullTipsWidget::sigNotyfyClose, this, &KDesktopSyncContentWidget::onSpaceFullTipsClosed);
}

QWidget* KDesktopSyncContentWidget::shownPage() const
{
    // Gives the list or guide itself instead of m_mainPage, which only contains them.
    return m_outerStack->currentWidget() == m_loadingPage ? m_loadingPage : m_innerStack->currentWidget();
}

void KDesktopSyncContentWidget::showContent(const QString& source)
{
    m_title->setSource(source);
    // The loading page is asked for before the scan starts; the other way round, it could cover a
    // result that was reported at once.
    NarvBoxRadarRouter::instance()->showDesktopFileLoadingGuide();
    m_fileList->startDesktopScan();
    KCloudFileProxy::instance()->getStorageInfo({this, &KDesktopSyncContentWidget::onGetCloudStorageFinished});
}

void KDesktopSyncContentWidget::showMainPage(QWidget* inner)
{
    // The inner page is changed first, so when the loading page gives way, the main page doesn't
    // appear with its previous content.
    if (m_innerStack->currentWidget() != inner)
        m_innerStack->setCurrentWidget(inner);
    if (m_outerStack->currentWidget() != m_mainPage)
        m_outerStack->setCurrentWidget(m_mainPage);
}

void KDesktopSyncContentWidget::onShowRadarGenerFiles()
{
    showMainPage(m_fileList);
}

// Where desktop sync is not offered, the refresh names the desktop's list this way: the list shows all the same.
void KDesktopSyncContentWidget::onSetFileListCurrentWidget(int type)
{
    if (type == kDesktop)
        showMainPage(m_fileList);
}

void KDesktopSyncContentWidget::onShowRadarFileEmptyGuide(int type)
{
    if (type == kDesktop)
        showMainPage(m_emptyGuide);
}

// The desktop's radar is off: in place of a loading page that would wait for ever, the guide that turns it on.
void KDesktopSyncContentWidget::onShowRadarFileSwitchGuide(int type)
{
    if (type == kDesktop)
        showMainPage(m_switchGuide);
}

void KDesktopSyncContentWidget::onShowRadarFileLoadingGuide()
{
    m_outerStack->setCurrentWidget(m_loadingPage);
}

void KDesktopSyncContentWidget::onDesktopFileListInit()
{
    // Another window's list may have taken the desktop's news since; this window's list is the one to fill now.
    if (RefreshModel::getFileModel(kDesktop) == m_fileList->fileModel())
        m_fileList->showKnownFiles();
}

void KDesktopSyncContentWidget::onShowFileList()
{
    // The same order as in showContent(), but the title's source and the storage figures are left
    // as they are.
    NarvBoxRadarRouter::instance()->showDesktopFileLoadingGuide();
    m_fileList->startDesktopScan();
}

void KDesktopSyncContentWidget::onGetCloudStorageFinished(bool ok, const QString&, const KRpcResponse& result)
{
    // A failed, empty or refused reply leaves the tips and the separator as they were.
    if (!ok || result.isEmpty() || result.value("ResultCode") != "0")
        return;
    // A missing or unreadable number becomes 0, so a reply without "totalSize" takes the branch
    // for a total of zero, which hides the tips.
    const qulonglong used = result.value("usedSize").toULongLong();
    const qulonglong total = result.value("totalSize").toULongLong();
    if (total == 0) {
        m_tips->hide();
        m_title->setSeparatorVisible(true);
        return;
    }
    KPrivilegePayInfo info;
    // Asks about a size one byte above the present total: for a total of 1000 it passes 1001.
    KPrivilegeResource::getPayInfo("tessary_default", "cloud_space", qint64(total + 1), info);
    // Both conditions must hold before setSpaceInfo() is asked; otherwise the tips are hidden
    // below.
    if (info.status != kNoOffer && SpaceFullTipsWidget::isTipsIntervalPassed()) {
        const bool show = m_tips->setSpaceInfo(used, total);
        m_tips->setVisible(show);
        // The separator is the opposite of the tips: when the row shows, the line goes, and when
        // the figures call for no tips, it comes back.
        m_title->setSeparatorVisible(!show);
        return;
    }
    m_tips->hide();
    m_title->setSeparatorVisible(true);
}

void KDesktopSyncContentWidget::onHideSpaceFullTips()
{
    m_tips->hide();
}

void KDesktopSyncContentWidget::onSpaceFullTipsClosed()
{
    // Once the tips are closed nothing stands in the separator's place, so it returns.
    m_title->setSeparatorVisible(true);
}

// Only the connections and the size are set up here. The body waits for the first showDlg(), so
// content() is null until then.
KDesktopSyncDlg::KDesktopSyncDlg(QWidget* parent)
    : NarvBoxCommonDialog(parent, true, false)
    , m_parent(parent)
{
    connect(PyraLiteUi::KDrelUtil::instance(), &PyraLiteUi::KDrelUtil::userLoginStatusChange, this,
            &KDesktopSyncDlg::onUserLoginStatusChange);
    // Without a main window at this moment, the dialog closes by itself only on signing out.
    if (NarvBoxMainWindowBase* window = narvbox::mainWindow())
        connect(window, &NarvBoxMainWindowBase::sigSwitchSceneModel, this, &KDesktopSyncDlg::slot_switchSceneModel);
    resize(KLiteStyle::dpiScaledSize(kWindowSize));
}

void KDesktopSyncDlg::showDlg(const QString& source)
{
    if (!m_built) {
        setWindowTitle(narvbox::NarvBoxHelper::desktopSyncDisplayName());
        setAppType(DesktopSync, desktopSyncWindow());
        m_content = new KDesktopSyncContentWidget(this);
        setContentWidget(m_content);
        m_built = true;
    }
    // Started before the window is shown, so the new listing is already under way when it appears.
    m_content->showContent(source);
    showDialog(true, narvbox::NarvBoxHelper::isSyncAssistantMode());
}

void KDesktopSyncDlg::showFor(QPointer<KDesktopSyncDlg>& kept, const QString& source)
{
    // The QPointer turns null when the dialog is destroyed, and the next call then makes a new
    // one; until then the same window is used again. Bringing it to the front comes last, once
    // showDlg() has put it up.
    if (!kept)
        kept = new KDesktopSyncDlg;
    kept->showDlg(source);
    narvbox::NarvBoxHelper::forceForegroundWindow(kept);
}

void KDesktopSyncDlg::onUserLoginStatusChange(bool signedIn)
{
    // Signing in leaves an open window alone.
    if (!signedIn)
        closeDialog();
}

void KDesktopSyncDlg::slot_switchSceneModel()
{
    closeDialog();
}
