/*
 * Keeps the state of the cache's move for the migration page and links the page with its handler.
 * The dialog and the handler write the state through the setters, and the page receives it as an
 * event or fetches it through getMigrateState; both build it with stateObject, so the common
 * fields agree. Wishes to close, from the page or the handler, leave here as sigCloseDlg.
 */
#include "features/settings/cache_migrate_page.h"

#include "features/settings/cache_migrate_handler.h"

NarvboxCacheMigrateWebView::NarvboxCacheMigrateWebView(QWidget* parent)
    : NarvboxCachePageView(parent, QStringLiteral("mui/default/html/cachemove/dist/index.html"),
                           QStringLiteral("cacheMigrateUrl"),
                           [](KxWebViewContainer* container) { return new NarvboxCacheMigrateJsObj(container); })
{
}

NarvboxCacheMigrateJsObj::NarvboxCacheMigrateJsObj(KxWebViewContainer* container)
    : NarvBoxWebViewJsObjBase(container)
{
}

void NarvboxCacheMigrateJsObj::initHandlers()
{
    // With valid handlers the call ends here, so the signals are not connected twice.
    if (isHandlersValid())
        return;
    m_handler = new NarvboxCacheMigrateHandler(this, this);
    connect(m_handler, &NarvboxCacheMigrateHandler::sigCancel, this, &NarvboxCacheMigrateJsObj::onHandlerCancel);
    connect(m_handler, &NarvboxCacheMigrateHandler::sigPageReady, this, &NarvboxCacheMigrateJsObj::sigPageReady);
    connect(m_handler, &NarvboxCacheMigrateHandler::sigCallBackToJsRaw, this,
            &NarvboxCacheMigrateJsObj::onCallBackToJsRaw);
    connect(m_handler, &NarvboxCacheMigrateHandler::sigBroadcastEventToCurrentWebview, this,
            [this](const QString& name, const QJsonObject& data) { onBroadcastEventToCurrentWebview(name, data); });
    setHandler("cachemigrate", m_handler);
    NarvBoxWebViewJsObjBase::initHandlers();
}

void NarvboxCacheMigrateJsObj::setMigrateFinished(bool finished)
{
    // The page is told even when the flag has not changed, unlike with setProgress.
    m_migrateFinished = finished;
    tellPage();
}

void NarvboxCacheMigrateJsObj::setProgress(const CacheMoveProgress& progress)
{
    // The exchange stores the new progress and hands back the old one for the comparison. Copied
    // bytes going from 10 to 20 raise an event; a second notice of 20 with all else equal raises
    // none.
    if (std::exchange(m_progress, progress) != progress)
        tellPage();
}

QJsonObject NarvboxCacheMigrateJsObj::stateObject() const
{
    // Source and reason are left out: the dialog and the handler use them for usage events, and
    // the page is not sent them.
    return {{"migrateFinished", m_migrateFinished},
            {"moveState", static_cast<int>(m_progress.state)},
            {"copiedBytes", m_progress.copiedBytes},
            {"totalBytes", m_progress.totalBytes},
            {"failure", m_progress.failure}};
}

void NarvboxCacheMigrateJsObj::close(KxWebViewJSContext&)
{
    emit sigCloseDlg();
}

void NarvboxCacheMigrateJsObj::onHandlerCancel()
{
    emit sigCloseDlg();
}

void NarvboxCacheMigrateJsObj::onCallBackToJsRaw(const QString& callback, const QString& json)
{
    callbackToJSRaw(callback, json);
}

void NarvboxCacheMigrateJsObj::onBroadcastEventToCurrentWebview(const QString& name, const QJsonObject& data)
{
    raiseEvent(name, data);
}

void NarvboxCacheMigrateJsObj::tellPage()
{
    // The whole state goes out each time, not just the change, so the page can draw itself from
    // any single event.
    raiseEvent(kStateEvent, stateObject());
}
