#include "features/messages/message_channel_widget.h"

#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "core/helpers/module_paths.h"
#include "core/usage_event.h"
#include "features/messages/message_channel_js_api.h"
#include "platform/runtime/domain_manager.h"
#include "platform/runtime/product.h"
#include "platform/web/page_host.h"
#include "uikit/draw/draw_helper.h"
#include "uikit/guides/page_state_pages.h"

using namespace std::chrono_literals;

namespace {

/// The platform's feature that says the message page ships with Narvbox.
constexpr int kLocalPageFeature = 8;

} // namespace

KMessageChannelWidget::KMessageChannelWidget(QWidget* parent)
    : NarvBoxTabPage(parent)
{
    setObjectName("KMessageChannelWidget");
    QPalette colours = palette();
    colours.setColor(QPalette::Window,
                     PyraLiteUi::KDrawHelper::getColorFromTheme("KMessageChannelWidget", "background", Qt::white));
    setPalette(colours);
    setAutoFillBackground(true);

    PagePolicy policy;
    policy.timeout = 30s;
    policy.crashReloads = kCrashReloads;
    policy.loadingView = [this] { return new NarvBoxLoadingPageWidget(this); };
    policy.errorView = [this] {
        auto* view = new NarvBoxNetErrorPageWidget(this);
        connect(view, &NarvBoxNetErrorPageWidget::sigReload, m_host, &PageHost::reload);
        return view;
    };
    m_host = new PageHost(this, "kmessage_channel_widget", policy);
    m_jsApi = new KMessageChannelWebviewJsApi(m_host->container());
    m_jsApi->setChannelWidget(this);
    m_host->setClientApi(m_jsApi);

    // Every load starts a new page, which registers its listeners afresh.
    connect(m_host, &PageHost::loadStarted, m_jsApi, &KMessageChannelWebviewJsApi::onRefreshPage);
    connect(m_jsApi, &KMessageChannelWebviewJsApi::sigMsgUnreadCountChanged, this,
            &KMessageChannelWidget::sigMsgUnreadCountChanged);
    connect(this, &KMessageChannelWidget::sigTabDoubleClicked, m_jsApi,
            &KMessageChannelWebviewJsApi::onTabDoubleClicked);
    connect(this, &KMessageChannelWidget::sigSelectTab, m_jsApi, &KMessageChannelWebviewJsApi::onSelectTab);
    if (NarvBoxCloudSvr* service = narvbox::cloudSvr())
        connect(service, &NarvBoxCloudSvr::drelOffline, m_host, &PageHost::showError);
}

QString KMessageChannelWidget::pageUrl()
{
    static const QString url =
        zoreroz::isSupported(kLocalPageFeature)
            ? narvbox::NarvBoxHelper::localWebPageUrl("mui/default/html/msgchannel/dist/index.html")
        : KDomainMgr::instance()->getDomainUrl("razoridov").isEmpty()
            ? QString()
            : KDomainMgr::instance()->getDomainUrl("razoridov") + "/cloud_static_pages/narv_msg_channel_v2/index.html";
    return url;
}

void KMessageChannelWidget::ensureLoaded()
{
    if (m_loaded || !narvbox::cloudSvr() || pageUrl().isEmpty())
        return;
    m_loaded = true;
    m_host->load(pageUrl());
}

void KMessageChannelWidget::onTabClicked(bool)
{
    ensureLoaded();
}

void KMessageChannelWidget::onTabDoubleClicked()
{
    narvbox::UsageFields fields{{"target", "msgchannel"}};
    if (narvbox::cloudSvr())
        fields.insert("_user_type", NarvBoxCloudSvr::userType());
    narvbox::postUsageEvent("narvbox_mainbox_doubleclick", fields);
    emit sigTabDoubleClicked();
}

void KMessageChannelWidget::onCurrentTabChanged(Tab current, Tab previous)
{
    emit sigSelectTab(current, previous);
}
