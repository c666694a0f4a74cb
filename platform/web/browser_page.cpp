#include "platform/web/browser_page.h"

#include "platform/os/desktop.h"
#include "platform/web/browser.h"

#include <QWebEngineCertificateError>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

namespace zoreroz {
namespace {

/// The engine reports an aborted load and a failed one alike, but a failure replaces the document. This tells whether
/// the document is new, and marks it, in a world that the page's scripts cannot see.
const char kIsNewDocument[] = "location.href !== 'about:blank' && !window.seen && (window.seen = true)";

void openInDesktopBrowser(const QUrl& url)
{
    if (isWebAddress(url))
        os::openUrl(url);
}

/// Stands in for a new window just long enough to learn its address.
class LinkCatcher : public QWebEnginePage
{
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override
    {
        openInDesktopBrowser(url);
        deleteLater();
        return false;
    }
};

} // namespace

BrowserPage::BrowserPage(QObject* parent)
    : QWebEnginePage(browserProfile(), parent)
{
    // The profile's own scripts would reach a render process that replaces a crashed one too late.
    scripts().insert(bridgeScript());
    connect(this, &QWebEnginePage::loadFinished, this, &BrowserPage::onLoadFinished);
    connect(this, &QWebEnginePage::renderProcessTerminated, this, [this] {
        ++m_navigation;
        m_loading = m_hasDocument = false;
    });
}

void BrowserPage::open(const QUrl& url)
{
    m_staysOnShippedPages = isShippedPage(url);
    const bool hadDocument = m_hasDocument;
    startNavigation(url);

    // An address with a fragment does not load the current document again, and the engine reports no end for it.
    const bool isSameDocument = url.hasFragment() && url.matches(this->url(), QUrl::RemoveFragment);
    if (isSameDocument && url == this->url()) {
        triggerAction(Reload);
        return;
    }
    load(url);
    if (isSameDocument && hadDocument)
        onLoadFinished(true);
}

bool BrowserPage::acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame)
{
    if (!isMainFrame)
        return true;
    if (m_staysOnShippedPages && !isShippedPage(url)) {
        openInDesktopBrowser(url);
        return false;
    }
    startNavigation(url);
    return true;
}

QWebEnginePage* BrowserPage::createWindow(WebWindowType)
{
    return new LinkCatcher(profile(), this);
}

bool BrowserPage::certificateError(const QWebEngineCertificateError& error)
{
    if (error.url() == m_target)
        emit certificateRejected(m_target);
    return false;
}

void BrowserPage::startNavigation(const QUrl& url)
{
    m_target = url;
    m_loading = true;
    m_hasDocument = false;
    ++m_navigation;
    emit navigationStarted();
}

void BrowserPage::onLoadFinished(bool ok)
{
    if (!m_loading)
        return;
    const auto report = [this, ok, navigation = m_navigation](const QVariant& isNew) {
        if (navigation != m_navigation || !m_loading)
            return;
        m_loading = false;
        m_hasDocument = ok || !isNew.toBool();
        if (isNew.toBool())
            emit loadEnded(m_target, ok ? Outcome::Loaded : Outcome::Failed);
        else
            emit loadEnded(m_target, ok ? Outcome::Moved : Outcome::Aborted);
    };
    runJavaScript(kIsNewDocument, QWebEngineScript::ApplicationWorld,
                  [self = QPointer<QObject>(this), report](const QVariant& isNew) {
                      // No answer means that the render process is gone, which is reported as such,
                      // or that the page is being destroyed: then only its QObject part is left.
                      if (isNew.isValid() && self)
                          QMetaObject::invokeMethod(
                              self.data(), [=] { report(isNew); }, Qt::QueuedConnection);
                  });
}

} // namespace zoreroz
