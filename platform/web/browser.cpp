#include "platform/web/browser.h"

#include "platform/os/graphics.h"
#include "platform/os/paths.h"
#include "platform/web/container.h"
#include "platform/web/scheme_handler.h"

#include <QApplication>
#include <QBuffer>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QPointer>
#include <QThread>
#include <QUuid>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>

#include <thread>
#include <utility>

#include <unistd.h>

// Qt's own, exported but left out of its headers: sets the context that the contexts of all views share.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace zoreroz {
namespace {

constexpr const char* kSchemes[] = {"darovozo", "searchimg", "rivavezera", "historyimg"};

QHash<QString, const KxWebViewSchemeHandler*>& schemeHandlers()
{
    static QHash<QString, const KxWebViewSchemeHandler*> handlers;
    return handlers;
}

class SchemeDispatcher : public QWebEngineUrlSchemeHandler
{
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

    void requestStarted(QWebEngineUrlRequestJob* job) override
    {
        const KxWebViewSchemeHandler* handler = schemeHandlers().value(job->requestUrl().scheme());
        const QByteArray answer = handler ? handler->request(job->requestUrl()) : QByteArray();
        if (answer.isEmpty()) {
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        auto* buffer = new QBuffer(job);
        buffer->setData(answer);
        job->reply(handler->mimeType(), buffer);
    }
};

/// The context that all views share, until it is made. The engine would make one as the application object is made,
/// which loads the OpenGL driver, and with a software renderer a compiler as well, also for a start that shows no page.
/// Given this one first, it leaves it alone, and prepareDrawing() makes it.
QOpenGLContext* deferredSharedContext = nullptr;

/// Qt has no OpenGL here, and no context is made: the engine draws in software.
bool withoutOpenGL = false;

/// Makes the shared context ahead, and the context that it made, which belongs to the GUI thread.
std::thread contextMaker;
QOpenGLContext* contextMadeAhead = nullptr;

void makeContext(QOpenGLContext* context, QScreen* screen)
{
    context->setFormat(QSurfaceFormat::defaultFormat());
    context->setScreen(screen);
    context->create();
}

/// The context made ahead, once its maker has ended; null when none was being made.
QOpenGLContext* takeContextMadeAhead()
{
    if (!contextMaker.joinable())
        return nullptr;
    contextMaker.join();
    return std::exchange(contextMadeAhead, nullptr);
}

void deferSharedContext()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()) || QOpenGLContext::globalShareContext())
        return;
    deferredSharedContext = new QOpenGLContext;
    qt_gl_set_global_share_context(deferredSharedContext);
    // The views' contexts have gone by then, and the platform's connection is still there.
    qAddPostRoutine([] {
        delete takeContextMadeAhead();
        qt_gl_set_global_share_context(nullptr);
        delete std::exchange(deferredSharedContext, nullptr);
    });
}

QWebEngineProfile* createProfile()
{
    prepareDrawing();
    auto* profile = new QWebEngineProfile(QCoreApplication::instance());

    auto* dispatcher = new SchemeDispatcher(profile);
    for (const char* scheme : kSchemes)
        profile->installUrlSchemeHandler(scheme, dispatcher);

    QWebEngineSettings* settings = profile->settings();
    settings->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, true);
    settings->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
    settings->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
    return profile;
}

} // namespace

const QString& localPageKey()
{
    static const QString key = QUuid::createUuid().toString(QUuid::Id128);
    return key;
}

void prepareBrowser()
{
    static bool prepared = false;
    if (std::exchange(prepared, true))
        return;
    // The engine refuses to start its sandbox for root. Given as a switch, which the engine does not announce.
    if (::geteuid() == 0 && !qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").contains("--no-sandbox"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", qgetenv("QTWEBENGINE_CHROMIUM_FLAGS") + " --no-sandbox");
    // The pages reach a screen reader as the native controls do. The engine builds their tree only while one listens.
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY"))
        qputenv("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY", "1");
    // Where OpenGL is only drawn in software, the engine draws its pages without it, as soon and with less memory: the
    // driver and its compiler never load. A machine's graphics device draws them through OpenGL.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform.startsWith("xcb")) {
        if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION") && os::openGLIsSoftwareOnly())
            qputenv("QT_XCB_GL_INTEGRATION", "none");
        withoutOpenGL = qgetenv("QT_XCB_GL_INTEGRATION") == "none";
    }
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // Runs as the application object is made, ahead of the engine's own start-up: those added later run first.
    qAddPreRoutine(deferSharedContext);

    for (const char* name : kSchemes) {
        if (QWebEngineUrlScheme::schemeByName(name).name() == name)
            continue;
        QWebEngineUrlScheme scheme(name);
        scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
        scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::CorsEnabled);
        QWebEngineUrlScheme::registerScheme(scheme);
    }
}

void prepareDrawingAhead()
{
    if (withoutOpenGL || !deferredSharedContext || deferredSharedContext->isValid() || contextMaker.joinable()
        || !QOpenGLContext::supportsThreadedOpenGL()) {
        return;
    }
    QScreen* const screen = QGuiApplication::primaryScreen();
    QThread* const guiThread = QThread::currentThread();
    contextMaker = std::thread([screen, guiThread] {
        auto* context = new QOpenGLContext;
        makeContext(context, screen);
        context->moveToThread(guiThread);
        contextMadeAhead = context;
    });
}

void startBrowserAhead()
{
    // The engine shows pages only in a program with a graphical application object.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    // The engine needs the context that it draws with as it starts. Where that is still to be made, it is made on a
    // thread of its own, and the engine starts with the first page, rather than waiting for the driver here.
    if (!withoutOpenGL && deferredSharedContext && !deferredSharedContext->isValid()) {
        prepareDrawingAhead();
        return;
    }
    browserProfile();
}

// A context that cannot be made leaves the engine to draw without OpenGL, as it does when the one it would have made
// fails.
void prepareDrawing()
{
    if (withoutOpenGL || !deferredSharedContext || deferredSharedContext->isValid())
        return;
    if (QOpenGLContext* madeAhead = takeContextMadeAhead()) {
        qt_gl_set_global_share_context(madeAhead);
        delete std::exchange(deferredSharedContext, madeAhead);
        return;
    }
    makeContext(deferredSharedContext, QGuiApplication::primaryScreen());
}

QWebEngineProfile* browserProfile()
{
    static QPointer<QWebEngineProfile> profile;
    if (!profile)
        profile = createProfile();
    return profile;
}

void releaseBrowsers()
{
    // A container holds its page and its view; one container may hold another. What is left holds no container.
    QList<QPointer<QObject>> browsers;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        for (KxWebViewContainer* container : window->findChildren<KxWebViewContainer*>())
            browsers << container;
    }
    for (const QPointer<QObject>& browser : browsers)
        delete browser.data();
    browsers.clear();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        for (QObject* left : window->findChildren<QWebEngineView*>())
            browsers << left;
        for (QObject* left : window->findChildren<QWebEnginePage*>())
            browsers << left;
    }
    for (const QPointer<QObject>& browser : browsers)
        delete browser.data();
}

QWebEngineScript bridgeScript()
{
    QFile client(":/qtwebchannel/qwebchannel.js");
    client.open(QIODevice::ReadOnly);

    QWebEngineScript script;
    script.setName("bridge");
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setSourceCode(
        QString::fromUtf8(client.readAll())
        + QStringLiteral("\nif (location.protocol === 'file:') window.narvboxPageKey = '%1';").arg(localPageKey()));
    return script;
}

void serveScheme(const KxWebViewScheme& scheme)
{
    schemeHandlers().insert(scheme.name, scheme.handler);
}

QUrl pageUrl(const QString& address)
{
    if (!address.startsWith('/'))
        return QUrl(address);

    // "?" and "#" may also be in a folder's name, so only those after the last folder that exists end the path.
    static const QRegularExpression marks("[?#]");
    int nameStart = 0;
    for (int slash = 0; slash >= 0 && QFileInfo(address.left(slash + 1)).isDir();
         slash = address.indexOf('/', slash + 1)) {
        nameStart = slash + 1;
    }
    const int pathEnd = address.indexOf(marks, nameStart);
    const QUrl file = QUrl::fromLocalFile(address.left(pathEnd));
    return pathEnd < 0 ? file : QUrl(file.toString(QUrl::FullyEncoded) + address.mid(pathEnd));
}

bool isWebAddress(const QUrl& url)
{
    return (url.scheme() == "http" || url.scheme() == "https") && !url.host().isEmpty();
}

bool isShippedPage(const QUrl& url)
{
    const QString pages = QFileInfo(os::paths::moduleDir() + "/mui").canonicalFilePath();
    return url.isLocalFile() && !pages.isEmpty()
           && QFileInfo(url.toLocalFile()).canonicalFilePath().startsWith(pages + '/');
}

bool isSameSite(const QUrl& url, const QUrl& site)
{
    if (site.isLocalFile() || url.isLocalFile()) {
        const QString folder = QFileInfo(QFileInfo(site.toLocalFile()).absolutePath()).canonicalFilePath();
        const QString file = QFileInfo(url.toLocalFile()).canonicalFilePath();
        return url.isLocalFile() && site.isLocalFile() && !folder.isEmpty() && file.startsWith(folder + '/');
    }
    return url.isValid() && !url.host().isEmpty() && url.scheme() == site.scheme() && url.host() == site.host()
           && url.port() == site.port();
}

bool isLocalPageKey(const QString& key)
{
    return key == localPageKey();
}

} // namespace zoreroz
