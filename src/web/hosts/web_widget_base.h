#pragma once

#include "core/core_base.h"
#include "core/settings/page_urls.h"
#include "platform/cloud/cloud_svr_proxy.h"
#include "platform/ui/widgets/delay_init.h"
#include "platform/web/container.h"
#include "platform/web/web_view.h"
#include "web/hosts/web_js_object_base.h"
#include "web/hosts/web_view.h"
#include "web/hosts/web_widget_base_invoke.h"

#include <QDialog>
#include <QShowEvent>
#include <QStackedLayout>

/// A widget of the class \a Widget that shows one page in a NarvboxWebView: a loading view while the page loads, an
/// error view when it fails, the page once it has loaded or says that it is ready. It loads the page when it is first
/// shown, and again when it is shown after a failure or a sign-in; otherwise a new show only tells the page. Its
/// subclass gives the page's address and query, its object and the two views.
template <typename Widget = QWidget>
class NarvBoxWebWidgetBase : public KLiteUiDelayInit<Widget>, public NarvBoxWebWidgetBaseInvokeHandler
{
public:
    /// The settings key that the page's address is read from when the subclass names none.
    static constexpr char kDefaultPageUrlKey[] = "NarvBoxWebWidgetBasePageUrl";

    NarvBoxWebWidgetBase(QWidget* parent, const QString& webViewName)
        : KLiteUiDelayInit<Widget>(parent)
        , m_webViewName(webViewName)
        , m_invoke(this, this)
    {
    }

    /// The page's address: the one that the settings give for pageUrlSettingKey() when it is not blank, else
    /// defaultPageUrl(), with the query of this moment.
    QString pageUrl()
    {
        if (m_pageUrl.isEmpty()) {
            const QString key = pageUrlSettingKey().trimmed().isEmpty() ? kDefaultPageUrlKey : pageUrlSettingKey();
            const QString configured = narvbox::settings::pageUrls[key].value();
            m_pageUrl = configured.trimmed().isEmpty() ? defaultPageUrl() : configured;
        }
        const QString query = pageQuery();
        return query.isEmpty() ? m_pageUrl : QStringLiteral("%1?%2").arg(m_pageUrl, query);
    }

    NarvBoxWebJsObjectBase* jsObject() const { return m_jsObject; }
    NarvboxWebView* webView() const { return m_webView; }
    QWidget* currentView() const { return m_layout ? m_layout->currentWidget() : nullptr; }

    void reload() override
    {
        if (!m_webView)
            return;
        m_loaded = true;
        m_webView->loadUrl(pageUrl());
    }

    void onLoginStatusChanged() override
    {
        if (const KCloudSvrProxy* service = narvbox::processCloudSvr(); service && service->isLogined())
            m_loaded = false;
    }

    void onLoadStart() override
    {
        if (!m_layout)
            return;
        if (!m_loadingPage) {
            m_loadingPage = createLoadingWidget();
            m_layout->addWidget(m_loadingPage);
        }
        m_layout->setCurrentWidget(m_loadingPage);
    }

    void onLoadFinished(bool ok) override
    {
        if (!m_layout)
            return;
        if (!ok && !m_errorPage && (m_errorPage = createErrorWidget()))
            m_layout->addWidget(m_errorPage);
        m_layout->setCurrentWidget(!ok && m_errorPage ? m_errorPage : m_webView);
    }

    void onLoadFinishedByJsApi() override
    {
        if (m_webView)
            m_webView->forceLoadFinished();
    }

    void onCloseByJsApi() override
    {
        if (this->isVisible() && qobject_cast<QDialog*>(this))
            this->close();
    }

    void onWebViewCreated(KxWebViewContainer* container) override
    {
        if (!container || m_jsObject)
            return;
        m_jsObject = createJsObject(container);
        if (!m_jsObject)
            return;
        container->disableScrollBar(true);
        container->setJavaScriptObject("clientAPI", m_jsObject);
        QObject::connect(m_jsObject, &NarvBoxWebJsObjectBase::sigClose, &m_invoke,
                         &NarvBoxWebWidgetBaseInvokeObj::onCloseByJsApi);
        QObject::connect(m_jsObject, &NarvBoxWebJsObjectBase::sigLoadFinished, &m_invoke,
                         &NarvBoxWebWidgetBaseInvokeObj::onLoadFinishedByJsApi);
    }

    void onKeyboardEvent(int action, int keyCode, int) override
    {
        if (action == KxWebView::KeyDown && keyCode == KxWebView::kEscapeKeyCode && this->isVisible()
            && qobject_cast<QDialog*>(this)) {
            this->close();
        }
    }

protected:
    /// Makes the web view, and the stack that shows it or a state view. No page is loaded yet.
    virtual void init()
    {
        m_webView = new NarvboxWebView(this, m_webViewName, 0);
        m_webView->setPageTag(pageTag());
        m_webView->setSwitchPageDelay(switchPageDelay());
        QObject::connect(m_webView, &NarvboxWebView::sigLoadStart, &m_invoke,
                         &NarvBoxWebWidgetBaseInvokeObj::onLoadStart);
        QObject::connect(m_webView, &NarvboxWebView::sigLoadFinished, &m_invoke,
                         &NarvBoxWebWidgetBaseInvokeObj::onLoadFinished);
        QObject::connect(m_webView, &NarvboxWebView::sigWebViewCreated, &m_invoke,
                         &NarvBoxWebWidgetBaseInvokeObj::onWebViewCreated);
        QObject::connect(m_webView, &NarvboxWebView::sigKeyboardEvent, &m_invoke,
                         &NarvBoxWebWidgetBaseInvokeObj::onKeyboardEvent);
        updateBrowserRect();
        this->setContentsMargins(0, 0, 0, 0);
        m_layout = new QStackedLayout(this);
        m_layout->setContentsMargins(0, 0, 0, 0);
        m_layout->addWidget(m_webView);
        if (const KCloudSvrProxy* service = narvbox::processCloudSvr())
            QObject::connect(service, &KCloudSvrProxy::loginStatusChanged, &m_invoke,
                             &NarvBoxWebWidgetBaseInvokeObj::onLoginStatusChanged);
    }

    /// The browser's height at most; 0 for none.
    virtual int maxBrowserHeight() const { return 0; }
    /// How long a page that has loaded may take to say that it is ready, in ms.
    virtual int switchPageDelay() const { return 0; }
    virtual QString defaultPageUrl() const = 0;
    virtual QString pageQuery() const { return {}; }
    /// The key of "Application Settings" whose value, when not blank, replaces defaultPageUrl().
    virtual QString pageUrlSettingKey() const = 0;
    /// The page's object, made when its browser is; it is registered as "clientAPI".
    virtual NarvBoxWebJsObjectBase* createJsObject(KxWebViewContainer* container) = 0;
    virtual QWidget* createLoadingWidget() = 0;
    /// Null to leave the web view in sight after a failure.
    virtual QWidget* createErrorWidget() = 0;
    virtual QString pageTag() const { return {}; }

    void delayInit() override { init(); }

    void showEvent(QShowEvent* event) override
    {
        Widget::showEvent(event);
        if (!m_layout || !m_webView)
            return;
        if (m_loaded && m_layout->currentWidget() != m_errorPage) {
            if (m_jsObject)
                m_jsObject->notifyRefreshOnShow();
            return;
        }
        m_invoke.reload();
    }

    void resizeEvent(QResizeEvent* event) override
    {
        Widget::resizeEvent(event);
        updateBrowserRect();
    }

private:
    void updateBrowserRect()
    {
        if (!m_webView || maxBrowserHeight() <= 0)
            return;
        QRect area = this->rect();
        area.setHeight(std::min(area.height(), maxBrowserHeight()));
        m_webView->setBrowserRect(area);
    }

    QStackedLayout* m_layout = nullptr;
    NarvboxWebView* m_webView = nullptr;
    QWidget* m_loadingPage = nullptr;
    QWidget* m_errorPage = nullptr;
    bool m_loaded = false;
    QString m_pageUrl;
    const QString m_webViewName;
    NarvBoxWebJsObjectBase* m_jsObject = nullptr;
    NarvBoxWebWidgetBaseInvokeObj m_invoke;
};
