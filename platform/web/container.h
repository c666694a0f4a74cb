#pragma once

#include "platform/web/js_object.h"
#include "platform/web/scheme_handler.h"
#include "platform/web/web_view.h"

#include <QUrl>

class QNetworkCookie;

namespace zoreroz {
class BrowserPage;
class CookieWriter;
class PageChannel;
} // namespace zoreroz

enum class KxWebViewRenderProcessAbnormalTermination { Abnormal, Crashed, Killed };
Q_DECLARE_METATYPE(KxWebViewRenderProcessAbnormalTermination)

/// One embedded browser with its bridge to the page. The browser starts at the first load, from the event loop.
class KxWebViewContainer : public QObject, public KxWebViewJsApiRunner
{
    Q_OBJECT

public:
    static constexpr int kLoadOk = 200;
    /// The engine keeps a server's own status to itself, so every failed load has this code.
    static constexpr int kLoadFailed = -2;

    /// There is one kind of browser and of bridge, so both numbers are 0. \a imageScheme serves the skin's pictures.
    KxWebViewContainer(QWidget* parent, int implementationType, const QString& name, int jsApiFlag = 0,
                       const QString& imageScheme = "darovozo");
    ~KxWebViewContainer() override;

    /// A child of the container's parent.
    KxWebView* getWebView() const { return m_view; }
    KxWebViewContainer* webViewContainer() override { return this; }
    zoreroz::PageChannel* channel() const { return m_channel; }

    /// Loads a URL or a plain path, either with or without "?query" and "#fragment".
    void createBrowser(const QString& address);
    void loadURL(const QUrl& url);
    /// Loads the page anew, also after a crash or a failed load.
    void refresh();
    /// The address that was last asked for.
    QUrl url() const { return m_url; }
    /// Lets the page go, with its render process and its memory, until the next load or refresh(), and gives up a load
    /// that has not made its page yet. Events are held for the next page meanwhile. False when there was neither.
    bool releasePage();

    /// The title of the view that replaces a page which failed to load. Empty for an owner with a view of its own.
    void setErrorPage(const QString& text) { m_errorText = text; }

    /// A load that is asked for later, or has not begun, waits until the cookie is stored.
    void setCookie(const QUrl& url, const QNetworkCookie& cookie);

    /// While the container's address is a shipped page, the object serves only the calls that bear the key of local
    /// documents, from a shipped page on screen: not those of a foreign page that is still there as it loads.
    void setJavaScriptObject(const QString& name, KxWebViewAsynJSObject* object);
    /// Runs \a script in the page as its own code would; nothing without a page.
    void executeJavaScript(const QString& script);
    void addCustomScheme(const KxWebViewScheme& scheme);
    void disableScrollBar(bool disable);

    /// Dragging the mouse from such an area of the view moves the window.
    void addDragArea(const QRect& area);
    void clearDragArea();
    void setEnableDrag(bool enable);
    bool isInDragArea(const QPoint& point) const;

signals:
    /// Ahead of the first request, and of the first one after a crash: the moment to set cookies.
    void browserCreated();

    // The end of a load of the main frame, in this order and after the view's loadError(). An aborted load has none.
    void loadError(const QString& url, const QString& message, int code, bool& handled);
    void loadError(bool isMainFrame, qint64 frameId, const QString& url);
    void loadFinishedWithCode(const QUrl& url, int code);
    void loadFinishedWithDetail(bool isMainFrame, qint64 frameId, const QString& url, int code);
    void loadFinished(bool ok);

    void renderProcAbnormalTerminate(KxWebViewRenderProcessAbnormalTermination kind);
    /// The page called window.close().
    void windowCloseRequested();

private:
    /// Whether a call with \a pageKey comes from the shipped page that the container shows.
    bool isShippedPageCall(const QString& pageKey) const;
    /// Whether the document that the container shows is of the site of the address that it was asked to show.
    bool isRequestedSitesCall(const QString& pageKey) const;
    void startPendingLoad();
    void createPage();
    void applyScrollBar();
    void reportLoad(const QUrl& url, int code);
    void reportError(const QString& url);
    void reportCrash(KxWebViewRenderProcessAbnormalTermination kind, int exitCode);

    QPointer<KxWebView> m_view;
    zoreroz::PageChannel* m_channel;
    zoreroz::CookieWriter* m_cookies;
    zoreroz::BrowserPage* m_page = nullptr;
    QUrl m_url;
    QString m_errorText;
    bool m_loadPending = false;
    bool m_browserAnnounced = false;
    bool m_scrollBarDisabled = false;
};
