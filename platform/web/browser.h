#pragma once

class QString;
class QUrl;
class QWebEngineProfile;
class QWebEngineScript;
struct KxWebViewScheme;

namespace zoreroz {

/// Registers the custom schemes and sets the engine's options. A program that shows pages calls this before it makes
/// its application object. It starts nothing, and has the OpenGL context that the views share wait for the first page.
/// A second call does nothing.
void prepareBrowser();

/// Starts making the OpenGL context that the views share on a thread of its own, where the platform allows, so that
/// loading the driver goes on beside the program's own start. prepareDrawing() waits for it.
void prepareDrawingAhead();

/// Starts what the first page needs as early as it can go on beside the program's own start: the engine, where it
/// needs no OpenGL context to be made first, or else the context on its own thread.
void startBrowserAhead();

/// Makes the OpenGL context that the views share, unless it is made. The first page makes it in any case: a window that
/// shows pages calls this before it shows, so that the making, which loads the driver, does not hold up its first
/// moments.
void prepareDrawing();

/// The one profile of all pages. It is off the record, so no cookie reaches the disk. The first use starts the engine.
QWebEngineProfile* browserProfile();

/// Takes down every page and view that a window still holds. A program calls this as its application object is about to
/// end: the engine ends with that object, and a view that outlives it takes the program down as it goes. The windows
/// stay.
void releaseBrowsers();

/// The web channel's client, which runs ahead of a page's own scripts whatever its content security policy.
QWebEngineScript bridgeScript();

/// From now on the scheme's handler serves all pages.
void serveScheme(const KxWebViewScheme& scheme);

/// A URL for an address or a plain path, either with or without "?query" and "#fragment".
QUrl pageUrl(const QString& address);

/// Whether \a url is an http or https address with a host.
bool isWebAddress(const QUrl& url);
/// Whether \a url is one of the pages that are installed with Narvbox.
bool isShippedPage(const QUrl& url);
/// Whether the document at \a url belongs to the site of \a site: the same scheme, host and port, or for a local file a
/// file in the folder of \a site or below it.
bool isSameSite(const QUrl& url, const QUrl& site);
/// The secret that only local documents are given, which the bridge script hands them. Code that plays a shipped
/// page's part without a browser passes it with its calls as the page would.
const QString& localPageKey();
/// Whether \a key is the secret that only local documents are given. It tells a call of a shipped page from one of the
/// foreign page that is still on screen while the shipped one loads.
bool isLocalPageKey(const QString& key);

} // namespace zoreroz
