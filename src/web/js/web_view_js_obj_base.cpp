/*
 * Ties a page's JavaScript object to its container and web view, and registers the two shared
 * handlers before handing over to the platform's own initialisation.
 */
#include "web/js/web_view_js_obj_base.h"

#include "platform/web/container.h"
#include "web/hosts/web_view_base.h"
#include "web/js/skin_handler.h"

NarvBoxWebViewJsObjBase::NarvBoxWebViewJsObjBase(KxWebViewContainer* container)
    : NarvBoxWebViewJsObjBase(container, container)
{
}

NarvBoxWebViewJsObjBase::NarvBoxWebViewJsObjBase(QObject* parent, KxWebViewJsApiRunner* runner)
    : KxWebViewAsynJSObject(parent, runner)
{
}

void NarvBoxWebViewJsObjBase::setWebView(NarvBoxWebViewBase* webView)
{
    m_webView = webView;
}

NarvBoxWebViewBase* NarvBoxWebViewJsObjBase::webView() const
{
    return m_webView;
}

void NarvBoxWebViewJsObjBase::initHandlers()
{
    // Once the handlers are valid, a repeated call leaves here, so nothing is allocated or
    // registered twice.
    if (isHandlersValid())
        return;
    setHandler("common.narvbox", new NarvBoxWebViewJsHandler(this, this));
    setHandler("common.narvbox.resource", new NarvBoxWebViewSkinHandler(this, container(), this));
    KxWebViewAsynJSObject::initHandlers();
}
