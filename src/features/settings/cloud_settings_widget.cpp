#include "features/settings/cloud_settings_widget.h"

#include "core/core_base.h"
#include "core/helpers/module_paths.h"
#include "features/settings/cloud_mgr_error_dlg.h"
#include "features/settings/cloud_settings_js_api.h"
#include "platform/runtime/json_helper.h"
#include "platform/web/container.h"
#include "platform/web/page_host.h"
#include "uikit/draw/draw_helper.h"
#include "uikit/guides/page_state_pages.h"

using namespace std::chrono_literals;

namespace narvbox::settings_page {

std::pair<QString, QString> decodeScrollRequest(const QString& param)
{
    const QJsonObject request = JsonHelper::convertByteArrayToQJson(QByteArray::fromBase64(param.toUtf8()));
    const QString page = request.value("page").toString();
    return {page, page.isEmpty() ? QString() : request.value("module").toString()};
}

} // namespace narvbox::settings_page

KNarvBoxCloudSettingsWidget::KNarvBoxCloudSettingsWidget(const QString& pageName, QWidget* parent)
    : NarvBoxTabPage(parent)
    , m_pageName(pageName)
{
    setObjectName("KNarvBoxCloudSettingsWidget");
    setFocusPolicy(Qt::ClickFocus);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, PyraLiteUi::KDrawHelper::getColorFromTheme("KNarvBoxCloudSettingsWidget",
                                                                                  "background", Qt::white));
    setPalette(colours);
    setAutoFillBackground(true);

    PagePolicy policy;
    policy.reveal = PagePolicy::Reveal::WhenPageIsReady;
    policy.timeout = 30s;
    policy.crashReloads = kCrashReloads;
    policy.loadingView = [this] { return new NarvBoxLoadingPageWidget(this); };
    policy.errorView = [this] {
        auto* view = new NarvBoxNetErrorPageWidget(this);
        connect(view, &NarvBoxNetErrorPageWidget::sigReload, m_host, &PageHost::reload);
        return view;
    };
    m_host = new PageHost(this, m_pageName, policy);
    m_jsApi = new KNarvBoxCloudSettingsDlgJsApi(m_host->container(), m_host->container());
    m_host->setClientApi(m_jsApi);

    // Each load is a new page, which asks anew.
    connect(m_host, &PageHost::loadStarted, this, [this] {
        m_loadedWaiting = false;
        m_jsApi->setPageReady(false);
    });
    connect(m_host, &PageHost::loaded, this, &KNarvBoxCloudSettingsWidget::onLoaded);
    connect(m_jsApi, &KNarvBoxCloudSettingsDlgJsApi::pageReady, this, [this] {
        if (m_loadedWaiting && m_host->state() == PageHost::State::Loading)
            m_host->showPage();
    });
    connect(m_jsApi, &KNarvBoxCloudSettingsDlgJsApi::sigShowCloudDiskSettingsHint, this,
            &KNarvBoxCloudSettingsWidget::onShowErrorHint);
    connect(this, &KNarvBoxCloudSettingsWidget::sigScrollToModule, m_jsApi,
            &KNarvBoxCloudSettingsDlgJsApi::onScrollToModule);
}

KNarvBoxCloudSettingsWidget::~KNarvBoxCloudSettingsWidget()
{
    delete m_errorDlg;
}

QString KNarvBoxCloudSettingsWidget::pageUrl() const
{
    return narvbox::NarvBoxHelper::localWebPageUrl(QString("mui/default/html/%1/dist/index.html").arg(m_pageName))
        .trimmed();
}

void KNarvBoxCloudSettingsWidget::activate()
{
    if (!m_loadStarted) {
        m_loadStarted = true;
        m_host->load(pageUrl());
    }
    // A copy: the request is cleared as it is handed on.
    if (const QString waiting = m_scrollParam; !waiting.isEmpty())
        scrollToModule(waiting);
}

void KNarvBoxCloudSettingsWidget::scrollToModule(const QString& param)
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

void KNarvBoxCloudSettingsWidget::onCurrentTabChanged(Tab current, Tab previous)
{
    emit sigSelectTab(current, previous);
}

bool KNarvBoxCloudSettingsWidget::waitsForPage() const
{
    return m_pageName == QLatin1String("cloudsettings") && narvbox::isSignedIn();
}

void KNarvBoxCloudSettingsWidget::onLoaded()
{
    if (waitsForPage() && !m_jsApi->isPageReady()) {
        m_loadedWaiting = true;
        return;
    }
    m_host->showPage();
}

void KNarvBoxCloudSettingsWidget::onShowErrorHint()
{
    if (!m_errorDlg)
        m_errorDlg = new KNarvBoxCloudMgrErrorDlg(nullptr);
    KNarvBoxDialogBase::showAndActivate(m_errorDlg);
}
