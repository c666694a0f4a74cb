#include "features/settings/cloud_settings_dlg.h"

#include "core/helpers/module_paths.h"
#include "core/helpers/switches.h"
#include "core/helpers/windows.h"
#include "features/settings/cloud_mgr_error_dlg.h"
#include "features/settings/cloud_settings_js_api.h"
#include "features/settings/cloud_settings_widget.h"
#include "platform/ui/lite_style.h"
#include "platform/web/container.h"
#include "platform/web/page_host.h"

#include <QPainter>

using namespace std::chrono_literals;

namespace {

constexpr int kDragStripHeight = 36;

} // namespace

KNarvBoxCloudSettingsDlg::KNarvBoxCloudSettingsDlg(QWidget* parent)
    : KNarvBoxDialogBase(parent, false)
{
    setObjectName("KNarvBoxCloudSettingsDlg");
    connect(this, &KNarvBoxDialogBase::sigAboutToShow, this, &KNarvBoxCloudSettingsDlg::onDlgAboutToShow);
}

KNarvBoxCloudSettingsDlg::~KNarvBoxCloudSettingsDlg() = default;

void KNarvBoxCloudSettingsDlg::showFor(QPointer<KNarvBoxCloudSettingsDlg>& dialog, Instance instance,
                                       const QString& params)
{
    if (!dialog) {
        dialog = new KNarvBoxCloudSettingsDlg;
        if (instance == Instance::AutoUpdate) {
            dialog->setFixedSize(KLiteStyle::dpiScaledSize(540, 360));
            if (narvbox::NarvBoxHelper::isSyncAssistantMode())
                connect(dialog, &KNarvBoxCloudSettingsDlg::sigCloseDlg, dialog, &QObject::deleteLater);
        }
    }
    showAndActivate(dialog);
    dialog->scrollToModule(params);
    bringToFront(dialog);
}

QString KNarvBoxCloudSettingsDlg::pageUrl()
{
    static const QString url =
        narvbox::NarvBoxHelper::localWebPageUrl(narvbox::NarvBoxHelper::isSyncAssistantMode()
                                                    ? "mui/default/html/cloudsettingsdlg/dist/autoupdate/index.html"
                                                    : "mui/default/html/cloudsettingsdlg/dist/index.html")
            .trimmed();
    return url;
}

void KNarvBoxCloudSettingsDlg::initContent()
{
    const bool syncAssistant = narvbox::NarvBoxHelper::isSyncAssistantMode();
    setWindowTitle(tr("NARV Cloud Service Settings"));
    if (syncAssistant)
        setWindowIcon(QIcon(":/icons/cloud_logo.ico"));
    setBorderRadius(px(4));
    if (!syncAssistant)
        setFixedSize(KLiteStyle::dpiScaledSize(780, 500));
    setBorderColors(QColor(239, 241, 245), Qt::white, QColor(239, 241, 245), Qt::white);

    PagePolicy policy;
    policy.timeout = 30s;
    policy.crashReloads = KNarvBoxCloudSettingsWidget::kCrashReloads;
    policy.errorViewClosesWindow = true;
    m_host = new PageHost(this, "narvbox_cloud_settings", policy);
    m_jsApi = new KNarvBoxCloudSettingsDlgJsApi(m_host->container(), m_host->container());
    m_host->setClientApi(m_jsApi);
    connect(this, &KNarvBoxDialogBase::sigAboutToShow, m_jsApi, &KNarvBoxCloudSettingsDlgJsApi::onDialogAboutToShow);
    connect(m_jsApi, &KNarvBoxCloudSettingsDlgJsApi::sigCloseSettingsDlg, this, &KNarvBoxDialogBase::onCloseDialog);
    connect(this, &KNarvBoxCloudSettingsDlg::sigScrollToModule, m_jsApi,
            &KNarvBoxCloudSettingsDlgJsApi::onScrollToModule);
    // The window tells why the drive's folders cannot update themselves, as the tab does.
    connect(m_jsApi, &KNarvBoxCloudSettingsDlgJsApi::sigShowCloudDiskSettingsHint, this, [this] {
        if (!m_errorDlg)
            m_errorDlg = std::make_unique<KNarvBoxCloudMgrErrorDlg>();
        showAndActivate(m_errorDlg.get());
    });
    if (KxWebViewContainer* container = m_host->container())
        connect(container, &KxWebViewContainer::windowCloseRequested, this, &KNarvBoxDialogBase::onCloseDialog);
    updateDragArea();
}

void KNarvBoxCloudSettingsDlg::reloadPage()
{
    if (m_host)
        m_host->load(pageUrl());
}

void KNarvBoxCloudSettingsDlg::onDlgAboutToShow()
{
    // The page loads once; a page that failed loads again as the window comes back.
    if (!m_loadStarted || (m_host && m_host->state() == PageHost::State::Failed)) {
        m_loadStarted = true;
        reloadPage();
    }
    // A copy: the request is cleared as it is handed on.
    if (const QString waiting = m_scrollParam; !waiting.isEmpty())
        scrollToModule(waiting);
}

void KNarvBoxCloudSettingsDlg::scrollToModule(const QString& param)
{
    if (!m_jsApi || !m_loadStarted) {
        m_scrollParam = param;
        return;
    }
    m_scrollParam.clear();
    const auto [page, module] = narvbox::settings_page::decodeScrollRequest(param);
    if (!page.isEmpty())
        emit sigScrollToModule(page, module);
}

void KNarvBoxCloudSettingsDlg::updateDragArea()
{
    if (!m_host)
        return;
    QRect strip = rect();
    strip.setHeight(px(kDragStripHeight));
    m_host->container()->clearDragArea();
    m_host->container()->addDragArea(strip);
}

void KNarvBoxCloudSettingsDlg::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), Qt::white);
}

void KNarvBoxCloudSettingsDlg::resizeEvent(QResizeEvent* event)
{
    KNarvBoxDialogBase::resizeEvent(event);
    updateDragArea();
}

void KNarvBoxCloudSettingsDlg::showEvent(QShowEvent* event)
{
    if (m_jsApi)
        m_jsApi->notifyShareAndSendChanged();
    if (narvbox::NarvBoxHelper::isSyncAssistantMode())
        narvbox::NarvBoxHelper::moveToScreenCenter(this);
    KNarvBoxDialogBase::showEvent(event);
    if (!m_statusLock.isAcquired())
        m_statusLock.tryAcquire();
}

void KNarvBoxCloudSettingsDlg::hideEvent(QHideEvent* event)
{
    KNarvBoxDialogBase::hideEvent(event);
    m_statusLock.release();
    if (narvbox::NarvBoxHelper::isSyncAssistantMode())
        emit sigCloseDlg();
}
