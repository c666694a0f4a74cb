#include "web/hosts/web_view.h"

#include "platform/web/container.h"
#include "platform/web/page_host.h"

NarvboxWebView::NarvboxWebView(QWidget* parent, const QString& name, int timeoutMs)
    : QWidget(parent)
    , m_name(name)
    , m_timeoutMs(timeoutMs < 1 ? kDefaultTimeoutMs : timeoutMs)
{
    m_switchTimer.setSingleShot(true);
    connect(&m_switchTimer, &QTimer::timeout, this, [this] { emit sigLoadFinished(true); });
}

void NarvboxWebView::loadUrl(const QString& address)
{
    m_url = address;
    createWebView();
    QTimer::singleShot(0, this, &NarvboxWebView::startLoad);
}

void NarvboxWebView::createWebView()
{
    if (m_host)
        return;
    m_host = new PageHost(this, m_name,
                          {
                              .timeout = std::chrono::milliseconds(m_timeoutMs),
                              .ownAddressOnly = true,
                              .crashReloads = kCrashRestarts,
                              .cookieDomains = {"drive"},
                              // The owner shows its own.
                              .loadingView = [] { return nullptr; },
                              .errorView = [] { return nullptr; },
                              .reload = [this] { QTimer::singleShot(0, this, &NarvboxWebView::startLoad); },
                          });
    connect(m_host, &PageHost::loadStarted, this, &NarvboxWebView::sigLoadStart);
    connect(m_host, &PageHost::shown, this, &NarvboxWebView::onLoaded);
    connect(m_host, &PageHost::failed, this, [this] { finish(false); });
    connect(m_host, &PageHost::gaveUp, this, [this] {
        m_loadReported = false;
        m_switchTimer.stop();
    });
    connect(container()->getWebView(), &KxWebView::keyBoardEvent, this, &NarvboxWebView::sigKeyboardEvent);
    setBrowserRect(m_browserRect);
    emit sigWebViewCreated(container());
}

KxWebViewContainer* NarvboxWebView::container() const
{
    return m_host ? m_host->container() : nullptr;
}

void NarvboxWebView::setSwitchPageDelay(int ms)
{
    m_switchDelay = std::max(ms, 0);
}

void NarvboxWebView::setBrowserRect(const QRect& rect)
{
    m_browserRect = rect;
    if (KxWebViewContainer* container = this->container()) {
        container->clearDragArea();
        container->addDragArea(rect);
    }
}

void NarvboxWebView::forceLoadFinished()
{
    m_switchTimer.stop();
    m_loadReported = true;
    if (m_host && m_host->state() != PageHost::State::Shown)
        m_host->showPage();
    emit sigLoadFinished(true);
}

void NarvboxWebView::startLoad()
{
    m_loadReported = false;
    m_switchTimer.stop();
    m_host->load(m_url);
}

void NarvboxWebView::onLoaded()
{
    if (m_loadReported)
        return;
    if (m_switchDelay < 1)
        return finish(true);
    m_loadReported = true;
    m_switchTimer.start(m_switchDelay);
}

void NarvboxWebView::finish(bool ok)
{
    if (std::exchange(m_loadReported, true))
        return;
    m_switchTimer.stop();
    emit sigLoadFinished(ok);
}
