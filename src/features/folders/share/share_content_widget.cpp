#include "features/folders/share/share_content_widget.h"

#include "cloudclient/drel_util.h"
#include "core/helpers/module_paths.h"
#include "features/folders/share/share_content_js_api.h"
#include "features/folders/share/share_loading_frame_widget.h"
#include "platform/web/container.h"
#include "platform/web/error_view.h"
#include "web/hosts/web_view.h"

#include <QStackedLayout>
#include <QTimer>

using PyraLiteUi::KDrelUtil;

namespace {

const char kPagePath[] = "/cloud_static_pages/narv_share_mgr/share-manager/share-manager.html";

} // namespace

KShareContentWidget::KShareContentWidget(QWidget* parent)
    : KLiteUiDelayInit<QWidget>(parent)
{
    connect(KDrelUtil::instance(), &KDrelUtil::userLoginStatusChange, this,
            &KShareContentWidget::onUserLoginStatusChange);
}

KShareContentWidget::~KShareContentWidget() = default;

QString KShareContentWidget::pageAddress()
{
    const QString site = narvbox::NarvBoxHelper::domainUrl("razoridov");
    return site.isEmpty() ? QString() : site + kPagePath;
}

QWidget* KShareContentWidget::currentView() const
{
    return m_stack ? m_stack->currentWidget() : nullptr;
}

void KShareContentWidget::delayInit()
{
    m_webView = new NarvboxWebView(this, "narvbox_share_dlg");
    connect(m_webView, &NarvboxWebView::sigLoadStart, this, &KShareContentWidget::onLoadStart);
    connect(m_webView, &NarvboxWebView::sigLoadFinished, this, &KShareContentWidget::onLoadFinished);
    connect(m_webView, &NarvboxWebView::sigWebViewCreated, this, &KShareContentWidget::onWebViewCreated);

    setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_stack->addWidget(m_webView);
    m_stack->setCurrentWidget(m_webView);
}

void KShareContentWidget::showEvent(QShowEvent* event)
{
    KLiteUiDelayInit<QWidget>::showEvent(event);
    if (!m_stack || !m_webView)
        return;
    const bool failed = m_errorPage && m_stack->currentWidget() == m_errorPage;
    if (m_pageRequested && !failed) {
        if (m_pageObject)
            m_pageObject->notifyRefreshOnShow();
        return;
    }
    reload();
}

void KShareContentWidget::reload()
{
    if (!m_webView)
        return;
    m_pageRequested = true;
    if (m_pageAddress.isEmpty())
        m_pageAddress = pageAddress();
    if (m_pageAddress.isEmpty()) {
        // No site is configured for the page, and an empty address would only wait for the time-out.
        onLoadStart();
        QTimer::singleShot(0, this, [this] { onLoadFinished(false); });
        return;
    }
    m_webView->loadUrl(m_pageAddress);
}

void KShareContentWidget::onUserLoginStatusChange(bool loggedIn)
{
    if (loggedIn)
        m_pageRequested = false;
}

void KShareContentWidget::onLoadStart()
{
    if (!m_stack)
        return;
    if (!m_loadingFrame) {
        m_loadingFrame = new KShareLoadingFrameWidget(this);
        m_stack->addWidget(m_loadingFrame);
    }
    m_stack->setCurrentWidget(m_loadingFrame);
}

void KShareContentWidget::onLoadFinished(bool ok)
{
    if (!m_stack)
        return;
    if (ok && m_webView) {
        m_stack->setCurrentWidget(m_webView);
        return;
    }
    if (!m_errorPage) {
        m_errorPage = createErrorPage();
        m_stack->addWidget(m_errorPage);
    }
    m_stack->setCurrentWidget(m_errorPage);
}

void KShareContentWidget::onWebViewCreated(KxWebViewContainer* container)
{
    if (!container)
        return;
    delete m_pageObject;
    m_pageObject = new KShareContentJsApi(this, container);
    container->disableScrollBar(true);
    container->setJavaScriptObject("clientAPI", m_pageObject);
}

// The view that every page shows when it could not be loaded, in the words of this one.
QWidget* KShareContentWidget::createErrorPage()
{
    auto* page = new KxWebErrorView(this);
    page->setTitle(tr("Failed to load, please try again later"));
    connect(page, &KxWebErrorView::retryRequested, this, &KShareContentWidget::reload);
    return page;
}
