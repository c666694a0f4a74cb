#include "features/folders/sharefolder/share_folder_widget.h"

#include "cloudclient/drel_util.h"
#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "core/helpers/display_text.h"
#include "core/helpers/module_paths.h"
#include "core/helpers/switches.h"
#include "core/helpers/windows.h"
#include "core/main_window_base.h"
#include "core/usage_event.h"
#include "features/folders/sharefolder/share_folder_js_api.h"
#include "platform/ui/draw_helper.h"
#include "platform/ui/lite_style.h"
#include "platform/web/container.h"
#include "platform/web/page_host.h"

#include <QDir>

namespace {

constexpr int kShadowWidth = 10;
constexpr QSize kSize(1000, 620);

/// One icon for every window. A new one per window would decode the picture again and leave one more copy of it in
/// the pixmap cache, under a key of its own, at each opening.
const QIcon& shareFolderIcon()
{
    static const QIcon icon(":/icons_ico/sharefolder.ico");
    return icon;
}

} // namespace

ShareFolderWidget::ShareFolderWidget(QWidget* parent)
    : KxCommonWebDragableWidget(parent, true, false, kShadowWidth)
{
    setWindowTitle(narvbox::NarvBoxHelper::shareFolderTitle());
    setWindowIcon(shareFolderIcon());
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowMaximizeButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    KDrawHelper::regUISurface(this, "narvBox");
    resize(KLiteStyle::dpiScaledSize(kSize));
    setMinimumSize(KLiteStyle::dpiScaledSize(kSize));

    init(QDir(narvbox::NarvBoxHelper::moduleDirPath()).filePath("mui/default/html/sharefolder/index.html"),
         "drelsharefolder");
    // A page that crashes again and again is not worth a window; one that fails to load shows the error view, which
    // can close the window, so the window must take input then.
    connect(pageHost(), &PageHost::gaveUp, this, &QWidget::close);
    connect(pageHost(), &PageHost::failed, this, &ShareFolderWidget::onDelayEnableWindowTimer);

    setEnabled(false);
    m_delayEnableTimer.setSingleShot(true);
    m_delayEnableTimer.setInterval(kDelayEnableMs);
    connect(&m_delayEnableTimer, &QTimer::timeout, this, &ShareFolderWidget::onDelayEnableWindowTimer);
    m_delayEnableTimer.start();

    if (const NarvBoxMainWindowBase* mainWindow = narvbox::mainWindow())
        connect(mainWindow, &NarvBoxMainWindowBase::sigSwitchSceneModel, this,
                &ShareFolderWidget::slot_switchSceneModel);
}

void ShareFolderWidget::open(QPointer<ShareFolderWidget>& window, bool show, const QStringList& options)
{
    if (!show) {
        if (window)
            window->close();
        return;
    }
    // A window out of sight has been closed and is on its way out.
    if (!window || !window->isVisible()) {
        window = new ShareFolderWidget;
        window->show();
    } else {
        if (window->isMinimized())
            window->showNormal();
        narvbox::NarvBoxHelper::bringWindowToFront(window);
    }
    window->setDeepLinkOptionList(options);
}

zoreroz::KxCommonJsApi* ShareFolderWidget::createJsApi()
{
    m_jsApi = new ShareFolderJsApi(container(), this);
    connect(m_jsApi, &ShareFolderJsApi::webPageInitialed, this, &ShareFolderWidget::onWebPageInitialized);
    return m_jsApi;
}

void ShareFolderWidget::onWebPageInitialized()
{
    m_delayEnableTimer.stop();
    m_pageInitialized = true;
    if (!m_pendingDeepLinkOptions.isEmpty())
        m_jsApi->notifyDeepLinkOptions(std::exchange(m_pendingDeepLinkOptions, {}));
    showWebWidget();
    setEnabled(true);
}

void ShareFolderWidget::onDelayEnableWindowTimer()
{
    setEnabled(true);
}

void ShareFolderWidget::setDeepLinkOptionList(const QStringList& options)
{
    if (options.isEmpty())
        return;
    if (m_pageInitialized)
        m_jsApi->notifyDeepLinkOptions(options);
    else
        m_pendingDeepLinkOptions = options;
}

void ShareFolderWidget::slot_switchSceneModel()
{
    close();
}

void ShareFolderWidget::showEvent(QShowEvent* event)
{
    KxCommonWebDragableWidget::showEvent(event);
    if (!narvbox::NarvBoxHelper::isSyncAssistantMode())
        return;
    const NarvBoxCloudSvr* service = narvbox::cloudSvr();
    const bool company = service && service->isCompanyAccountInMultiAccount();
    narvbox::postUsageEvent("cloud_syncbox_show", {{"page_name", "sharedfolder"},
                                                   {"usertype", company ? "1" : "2"},
                                                   {"company_id", PyraLiteUi::KDrelUtil::instance()->getCompanyId()},
                                                   {"app", "syncbox"}});
}
