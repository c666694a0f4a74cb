#include "features/folders/sync_folder_detail_page.h"

#include "cloudclient/drel_util.h"
#include "core/core_base.h"
#include "core/helpers/module_paths.h"
#include "core/helpers/windows.h"
#include "core/main_window_base.h"
#include "features/folders/sync_folder_detail_js_api.h"
#include "platform/ui/lite_style.h"
#include "platform/web/container.h"
#include "platform/web/page_host.h"

#include <QGuiApplication>
#include <QScreen>

using PyraLiteUi::KDrelUtil;

namespace {

constexpr int kShadowWidth = 12;

} // namespace

SyncFolderDetailPage::SyncFolderDetailPage(QWidget* parent)
    : KxCommonWebDragableWidget(parent, false, false, kShadowWidth)
{
    setWindowIcon(QIcon(":/icons/cloud_logo.ico"));
    setAttribute(Qt::WA_StyledBackground);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Tamsel"));
    resize(sizeHint());

    init(QDir(narvbox::NarvBoxHelper::moduleDirPath()).filePath("mui/default/html/syncfolder/drel/index.html#/Detail"),
         "SyncFolderDetailPage");
    // A page that crashes again and again is not worth a window.
    connect(pageHost(), &PageHost::gaveUp, this, &QWidget::close);

    connect(KDrelUtil::instance(), &KDrelUtil::userLoginStatusChange, this,
            &SyncFolderDetailPage::slot_loginStatusChanged);
    if (const NarvBoxMainWindowBase* mainWindow = narvbox::mainWindow())
        connect(mainWindow, &NarvBoxMainWindowBase::windowClose, this, &SyncFolderDetailPage::slot_closeWindow);
}

void SyncFolderDetailPage::showFor(QPointer<SyncFolderDetailPage>& window, const QVariantMap& params)
{
    if (!window) {
        window = new SyncFolderDetailPage;
        window->moveToScreenCenter();
    }
    window->setDetailParams(params);
    window->showNormal();
    window->raise();
    window->activateWindow();
    narvbox::NarvBoxHelper::forceForegroundWindow(window);
}

zoreroz::KxCommonJsApi* SyncFolderDetailPage::createJsApi()
{
    m_jsApi = new SyncFolderDetailJsApi(this, container());
    connect(m_jsApi, &SyncFolderDetailJsApi::webPageInitialed, this, &SyncFolderDetailPage::onWebPageInitialized);
    connect(m_jsApi, &SyncFolderDetailJsApi::sig_closeWindow, this, &SyncFolderDetailPage::slot_closeWindow);
    return m_jsApi;
}

void SyncFolderDetailPage::initWebView()
{
    KxCommonWebDragableWidget::initWebView();
    container()->clearDragArea();
    container()->setEnableDrag(true);
    container()->addDragArea(QRect(0, 0, QWIDGETSIZE_MAX, kDragStripHeight));
}

void SyncFolderDetailPage::onWebPageInitialized()
{
    m_pageInitialized = true;
    setDetailParams(m_detailParams);
    showWebWidget();
}

void SyncFolderDetailPage::setDetailParams(const QVariantMap& params)
{
    m_detailParams = params;
    const QString fileName = params.value("fileName").toString();
    setWindowTitle(fileName.isEmpty() ? tr("Tamsel") : fileName + "-" + tr("Tamsel"));
    if (m_pageInitialized && m_jsApi)
        m_jsApi->setDetailParams(params);
}

void SyncFolderDetailPage::moveToScreenCenter()
{
    const QScreen* screen = QGuiApplication::screenAt(mapToGlobal(QPoint(0, 0)));
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
}

QSize SyncFolderDetailPage::sizeHint() const
{
    return px(800, 600);
}

void SyncFolderDetailPage::slot_loginStatusChanged(bool loggedIn)
{
    if (!loggedIn)
        close();
}

void SyncFolderDetailPage::slot_closeWindow()
{
    close();
}
