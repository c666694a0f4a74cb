#include "platform/web/container.h"

#include "platform/os/memory.h"
#include "platform/runtime/logger.h"
#include "platform/ui/lite_style.h"
#include "platform/web/browser.h"
#include "platform/web/browser_page.h"
#include "platform/web/cookie_writer.h"
#include "platform/web/error_view.h"
#include "platform/web/page_channel.h"
#include "platform/web/platform_calls.h"
#include "platform/web/skin_image_scheme.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <QWebChannel>
#include <QWebEngineScript>
#include <QWebEngineSettings>

using zoreroz::BrowserPage;

namespace {

constexpr qint64 kMainFrameId = 0;
const char kLogTag[] = "KxWebViewContainer";
constexpr int kMemoryReleaseDelayMs = 1000;

KxWebViewRenderProcessAbnormalTermination terminationKind(QWebEnginePage::RenderProcessTerminationStatus status)
{
    switch (status) {
    case QWebEnginePage::CrashedTerminationStatus:
        return KxWebViewRenderProcessAbnormalTermination::Crashed;
    case QWebEnginePage::KilledTerminationStatus:
        return KxWebViewRenderProcessAbnormalTermination::Killed;
    default:
        return KxWebViewRenderProcessAbnormalTermination::Abnormal;
    }
}

/// A page that goes frees much of the engine's memory in this process, in small pieces spread over the heap. A while
/// after the last page of a burst has gone, those pages go back to the system.
void releaseMemoryOfClosedPages()
{
    static QPointer<QTimer> timer;
    if (!timer && QCoreApplication::instance()) {
        timer = new QTimer(QCoreApplication::instance());
        timer->setSingleShot(true);
        timer->setInterval(kMemoryReleaseDelayMs);
        QObject::connect(timer, &QTimer::timeout, &os::releaseFreeMemory);
    }
    if (timer)
        timer->start();
}

} // namespace

KxWebViewContainer::KxWebViewContainer(QWidget* parent, int, const QString& name, int, const QString& imageScheme)
    : QObject(parent)
    , m_view(new KxWebView(parent))
    , m_channel(new zoreroz::PageChannel(this))
    , m_cookies(new zoreroz::CookieWriter(this))
    , m_errorText(KxWebErrorView::defaultTitle())
{
    setObjectName(name);
    addCustomScheme({imageScheme, KSkinImageSchemeHandler::instance()});
    m_channel->setGuardedObject("platform", new zoreroz::PlatformCalls(this),
                                [this](const QString& pageKey) { return isShippedPageCall(pageKey); });
    // Escape that a page passes on only closes the window that it lies in: any page may.
    m_channel->setGuardedObject("keys", new zoreroz::PageKeys(this),
                                [this](const QString&) { return m_view && m_page; });
    connect(m_view, &KxWebView::retryRequested, this, &KxWebViewContainer::refresh);
    connect(m_cookies, &zoreroz::CookieWriter::settled, this, &KxWebViewContainer::startPendingLoad,
            Qt::QueuedConnection);
}

KxWebViewContainer::~KxWebViewContainer()
{
    delete m_view;
    if (m_page) {
        delete m_page;
        releaseMemoryOfClosedPages();
    }
}

void KxWebViewContainer::createBrowser(const QString& address)
{
    loadURL(zoreroz::pageUrl(address));
}

void KxWebViewContainer::loadURL(const QUrl& url)
{
    m_url = url.isRelative() ? zoreroz::pageUrl(url.toString(QUrl::DecodeReserved)) : url;
    refresh();
}

void KxWebViewContainer::refresh()
{
    m_channel->suspend();
    m_loadPending = true;
    // A timer fires after the paint events that are already waiting.
    QTimer::singleShot(1, this, &KxWebViewContainer::startPendingLoad);
}

bool KxWebViewContainer::releasePage()
{
    // A load that has not made its page yet is given up with the page: it would make one later, out of sight.
    if (!m_page && !m_loadPending)
        return false;
    m_loadPending = false;
    m_channel->suspend();
    if (!m_page)
        return true;
    // The next page is announced anew, so that it gets its cookies before its first request.
    m_browserAnnounced = false;
    m_channel->disconnectPage();
    if (m_view)
        m_view->detach();
    delete std::exchange(m_page, nullptr);
    releaseMemoryOfClosedPages();
    return true;
}

void KxWebViewContainer::setCookie(const QUrl& url, const QNetworkCookie& cookie)
{
    m_cookies->write(url, cookie);
}

void KxWebViewContainer::setJavaScriptObject(const QString& name, KxWebViewAsynJSObject* object)
{
    m_channel->setGuardedObject(name, object, [this](const QString& pageKey) {
        // No document of a remote site has the key: the objects of a remote page serve the site that the container was
        // asked to show, and no other that its document goes to.
        return zoreroz::isShippedPage(m_url) ? isShippedPageCall(pageKey) : isRequestedSitesCall(pageKey);
    });
}

bool KxWebViewContainer::isShippedPageCall(const QString& pageKey) const
{
    return m_view && m_page && zoreroz::isLocalPageKey(pageKey) && zoreroz::isShippedPage(m_page->url());
}

bool KxWebViewContainer::isRequestedSitesCall(const QString& pageKey) const
{
    // Without a page there is no document: only code of this process calls, as a local document would.
    if (!m_page)
        return zoreroz::isLocalPageKey(pageKey);
    return m_view && zoreroz::isSameSite(m_page->url(), m_url);
}

void KxWebViewContainer::executeJavaScript(const QString& script)
{
    if (m_page)
        m_page->runJavaScript(script, QWebEngineScript::MainWorld);
}

void KxWebViewContainer::addCustomScheme(const KxWebViewScheme& scheme)
{
    zoreroz::serveScheme(scheme);
}

void KxWebViewContainer::disableScrollBar(bool disable)
{
    m_scrollBarDisabled = disable;
    applyScrollBar();
}

void KxWebViewContainer::addDragArea(const QRect& area)
{
    if (m_view)
        m_view->m_dragArea += area;
}

void KxWebViewContainer::clearDragArea()
{
    if (m_view)
        m_view->m_dragArea = {};
}

void KxWebViewContainer::setEnableDrag(bool enable)
{
    if (m_view)
        m_view->m_dragEnabled = enable;
}

bool KxWebViewContainer::isInDragArea(const QPoint& point) const
{
    return m_view && m_view->m_dragArea.contains(point);
}

void KxWebViewContainer::startPendingLoad()
{
    if (!m_loadPending || !m_view)
        return;
    if (!m_page)
        createPage();
    if (!std::exchange(m_browserAnnounced, true)) {
        m_cookies->start();
        emit browserCreated();
    }
    if (m_cookies->isWriting())
        return;

    m_loadPending = false;
    if (m_url.isRelative() || !m_url.isValid()) {
        reportLoad(m_url, kLoadFailed);
        return;
    }
    m_view->showPage();
    m_page->open(m_url);
}

void KxWebViewContainer::createPage()
{
    m_page = new BrowserPage(this);
    auto* webChannel = new QWebChannel(m_page);
    webChannel->registerObject("native", m_channel);
    m_page->setWebChannel(webChannel);
    applyScrollBar();
    m_view->attach(m_page);
    m_page->setZoomFactor(KLiteStyle::dpi());

    connect(m_page, &BrowserPage::navigationStarted, m_channel, &zoreroz::PageChannel::suspend);
    connect(m_page, &BrowserPage::loadEnded, this, [this](const QUrl& url, BrowserPage::Outcome outcome) {
        if (m_loadPending)
            return;
        if (outcome == BrowserPage::Outcome::Moved || outcome == BrowserPage::Outcome::Aborted)
            m_channel->resume();
        if (outcome != BrowserPage::Outcome::Aborted)
            reportLoad(url, outcome == BrowserPage::Outcome::Failed ? kLoadFailed : kLoadOk);
    });
    connect(m_page, &QWebEnginePage::windowCloseRequested, this, &KxWebViewContainer::windowCloseRequested);
    connect(m_page, &BrowserPage::certificateRejected, m_view,
            [this](const QUrl& url) { emit m_view->mainResourceVerificationFailed(url.toString()); });
    connect(m_page, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int exitCode) {
                reportCrash(terminationKind(status), exitCode);
            });
}

void KxWebViewContainer::applyScrollBar()
{
    if (m_page)
        m_page->settings()->setAttribute(QWebEngineSettings::ShowScrollBars, !m_scrollBarDisabled);
}

void KxWebViewContainer::reportLoad(const QUrl& url, int code)
{
    if (code == kLoadOk)
        m_channel->prepareObjects();
    else
        reportError(url.toString());
    emit loadFinishedWithCode(url, code);
    emit loadFinishedWithDetail(true, kMainFrameId, url.toString(), code);
    emit loadFinished(code == kLoadOk);
}

void KxWebViewContainer::reportError(const QString& url)
{
    // The address stays out of the log: that of a remote page may carry a credential.
    KxLoggerLite::writeWarning(kLogTag, objectName() + " could not load its page");
    m_channel->disconnectPage();
    if (!m_view)
        return;
    const QString message = "The page could not be loaded";
    bool handled = false;
    emit m_view->loadError(true, kMainFrameId, url, message, kLoadFailed);
    emit loadError(url, message, kLoadFailed, handled);
    emit loadError(true, kMainFrameId, url);
    if (!handled && !m_errorText.isEmpty())
        m_view->showError(m_errorText);
}

void KxWebViewContainer::reportCrash(KxWebViewRenderProcessAbnormalTermination kind, int exitCode)
{
    KxLoggerLite::writeWarning(kLogTag,
                               objectName() + QStringLiteral(" lost its render process, exit code %1").arg(exitCode));
    m_browserAnnounced = false;
    m_channel->disconnectPage();
    if (m_view)
        emit m_view->renderProcAbnormalTerminate(exitCode);
    emit renderProcAbnormalTerminate(kind);
}
