#include "features/home/mine_widget.h"

#include "cloudclient/drel_util.h"
#include "core/helpers/module_paths.h"
#include "core/helpers/switches.h"
#include "core/main_window_base.h"
#include "core/usage_event.h"
#include "features/home/mine_state_pages.h"
#include "features/home/mine_widget_js_api.h"
#include "platform/web/container.h"
#include "platform/web/page_host.h"

namespace {

const char kPage[] = "mui/default/html/mine/index.html";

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
    : QWidget(parent)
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
    followMainWindow();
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
