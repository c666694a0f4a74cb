/*
 * Joins the compact window's page to the program by registering five named handlers on one script
 * object. Calls from the page go to the handler of that name, and signals of the handlers are
 * passed on to the window through this object. News from the window takes the opposite way, as
 * signals or direct calls to the main window handler. The handlers must exist first: what the
 * window sends before initHandlers has run reaches none of them.
 */
#include "syncassistant/sync_assistant_js_api.h"

#include "platform/web/container.h"
#include "platform/web/skin_image_scheme.h"
#include "syncassistant/main_win_handler.h"
#include "syncassistant/settings/setting_handler.h"
#include "syncassistant/sync_assistant_widget.h"
#include "syncassistant/user_frame_handler.h"
#include "web/schemes/resource_handler.h"

namespace narvbox {

void KSyncAssistantFrameworkHandler::notifyRenderFinshed(KxWebViewJSContext&)
{
    // The context is left unused: the page gets no answer, and the notice only travels on as a
    // signal.
    emit sigRenderFinished();
}

KSyncAssistantJsApi::KSyncAssistantJsApi(KxWebViewContainer* container, QObject* owner)
    : KxWebViewAsynJSObject(container, container)
    , m_owner(owner)
{
    if (container)
        container->addCustomScheme({KSkinImageSchemeHandler::schemeName, KSkinImageSchemeHandler::instance()});
}

void KSyncAssistantJsApi::initHandlers()
{
    // A second run would create another set of handlers and connect the signals twice, so that
    // each notice would arrive twice.
    if (isHandlersValid())
        return;
    m_frameworkHandler = new KSyncAssistantFrameworkHandler(this, this);
    m_mainWinHandler = new KSyncAssistantMainWinHandler(this, this, m_owner.data());

    connect(m_frameworkHandler, &KSyncAssistantFrameworkHandler::sigRenderFinished, this,
            &KSyncAssistantJsApi::sigRenderFinished);
    connect(m_mainWinHandler, &KSyncAssistantMainWinHandler::sigNotifyShowSubDlg, this,
            &KSyncAssistantJsApi::sigNotifyShowSubDlg);
    // These two connections run towards the handler: the window emits the signal on this object,
    // and the handler receives it.
    connect(this, &KSyncAssistantJsApi::sigMsgUnreadCountChanged, m_mainWinHandler,
            &KSyncAssistantMainWinHandler::onMsgChannelTabUnreadInfo);
    connect(this, &KSyncAssistantJsApi::sigMainWinInfoCollect, m_mainWinHandler,
            &KSyncAssistantMainWinHandler::onMainWinInfoCollect);

    setHandler("narvbox.resource", new NarvboxWebResourceHandler(this, container(), this));
    setHandler("syncAssist.framework", m_frameworkHandler);
    setHandler("syncAssist.mainwin", m_mainWinHandler);
    // The cast gives null if the window is already gone or is of another type, so the handler may
    // be created without a window.
    setHandler("syncAssist.setting",
               new KSyncAssistantSettingHandler(this, this, qobject_cast<KSyncAssistantWidget*>(m_owner.data())));
    setHandler("userframe.api", new KUserFrameJsHandler(this, this, qobject_cast<QWidget*>(m_owner.data())));
    KxWebViewAsynJSObject::initHandlers();
}

void KSyncAssistantJsApi::notifyHostShown()
{
    // Before the handlers exist the notice is dropped, not kept for later; the same holds for
    // notifyPageLoaded.
    if (m_mainWinHandler)
        m_mainWinHandler->requestVipExpireInfo();
}

void KSyncAssistantJsApi::notifyPageLoaded()
{
    if (m_mainWinHandler)
        m_mainWinHandler->onPageLoadFinished();
}

} // namespace narvbox
