/*
 * Hosts the local pages of the cache dialogs and ties the locator page's script object to its
 * handler. The shared view is given the page's path, the key of its address setting and a maker
 * for the script object, so a further page needs just a small subclass. What the handler signals
 * is sorted here: cancel becomes a wish to close, page ready passes through unchanged, and raw
 * callbacks and events go back to the page.
 */
#include "features/settings/cache_locator_page.h"

#include "features/settings/cache_locator_handler.h"
#include "platform/ui/lite_style.h"
#include "platform/web/container.h"

namespace {

/// The top of the page, by which the window is moved.
constexpr int kDragStripHeight = 56;

} // namespace

// The page is not opened here. The overrides read these members, which are set after the base is
// built, so the owner opens the page once the view is complete.
NarvboxCachePageView::NarvboxCachePageView(QWidget* parent, QString path, QString urlKey, ObjectMaker makeObject)
    : NarvBoxWebViewBase(parent)
    , m_path(std::move(path))
    , m_urlKey(std::move(urlKey))
    , m_makeObject(std::move(makeObject))
{
}

void NarvboxCachePageView::containerReady()
{
    KxWebViewContainer* view = container();
    // Clearing first keeps a repeated call from piling up strips. The width is the largest a
    // widget may have, so the strip spans the top at any window width.
    view->clearDragArea();
    view->addDragArea(QRect(0, 0, QWIDGETSIZE_MAX, px(kDragStripHeight)));
}

NarvboxCacheLocatorWebView::NarvboxCacheLocatorWebView(QWidget* parent)
    : NarvboxCachePageView(parent, QStringLiteral("mui/default/html/cachelocator/dist/index.html"),
                           QStringLiteral("cacheLocatorUrl"),
                           [](KxWebViewContainer* container) { return new NarvboxCacheLocatorJsObj(container); })
{
}

NarvboxCacheLocatorJsObj::NarvboxCacheLocatorJsObj(KxWebViewContainer* container)
    : NarvBoxWebViewJsObjBase(container)
{
}

void NarvboxCacheLocatorJsObj::initHandlers()
{
    // With valid handlers a repeated call changes nothing; going on would replace m_handler and
    // connect a second set of signals.
    if (isHandlersValid())
        return;
    m_handler = new NarvboxCacheLocatorHandler(this, this);
    connect(m_handler, &NarvboxCacheLocatorHandler::sigCancel, this, &NarvboxCacheLocatorJsObj::onHandlerCancel);
    connect(m_handler, &NarvboxCacheLocatorHandler::sigPageReady, this, &NarvboxCacheLocatorJsObj::sigPageReady);
    connect(m_handler, &NarvboxCacheLocatorHandler::sigCallBackToJsRaw, this,
            &NarvboxCacheLocatorJsObj::onCallBackToJsRaw);
    connect(m_handler, &NarvboxCacheLocatorHandler::sigBroadcastEventToCurrentWebview, this,
            [this](const QString& name, const QJsonObject& data) { onBroadcastEventToCurrentWebview(name, data); });
    setHandler("cachelocator", m_handler);
    NarvBoxWebViewJsObjBase::initHandlers();
}

void NarvboxCacheLocatorJsObj::close(KxWebViewJSContext&)
{
    emit sigCloseDlg();
}

void NarvboxCacheLocatorJsObj::onHandlerCancel()
{
    emit sigCloseDlg();
}

void NarvboxCacheLocatorJsObj::onCallBackToJsRaw(const QString& callback, const QString& json)
{
    callbackToJSRaw(callback, json);
}

void NarvboxCacheLocatorJsObj::onBroadcastEventToCurrentWebview(const QString& name, const QJsonObject& data)
{
    raiseEvent(name, data);
}
