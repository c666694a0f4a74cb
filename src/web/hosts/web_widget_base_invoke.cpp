#include "web/hosts/web_widget_base_invoke.h"

NarvBoxWebWidgetBaseInvokeObj::NarvBoxWebWidgetBaseInvokeObj(QObject* parent,
                                                             NarvBoxWebWidgetBaseInvokeHandler* handler)
    : QObject(parent)
    , m_handler(handler)
{
}

void NarvBoxWebWidgetBaseInvokeObj::reload()
{
    if (m_handler)
        m_handler->reload();
}

void NarvBoxWebWidgetBaseInvokeObj::onLoginStatusChanged()
{
    if (m_handler)
        m_handler->onLoginStatusChanged();
}

void NarvBoxWebWidgetBaseInvokeObj::onKeyboardEvent(int action, int keyCode, int modifiers)
{
    if (m_handler)
        m_handler->onKeyboardEvent(action, keyCode, modifiers);
}

void NarvBoxWebWidgetBaseInvokeObj::onLoadStart()
{
    if (m_handler)
        m_handler->onLoadStart();
}

void NarvBoxWebWidgetBaseInvokeObj::onLoadFinished(bool ok)
{
    if (m_handler)
        m_handler->onLoadFinished(ok);
}

void NarvBoxWebWidgetBaseInvokeObj::onLoadFinishedByJsApi()
{
    if (m_handler)
        m_handler->onLoadFinishedByJsApi();
}

void NarvBoxWebWidgetBaseInvokeObj::onCloseByJsApi()
{
    if (m_handler)
        m_handler->onCloseByJsApi();
}

void NarvBoxWebWidgetBaseInvokeObj::onWebViewCreated(KxWebViewContainer* container)
{
    if (m_handler)
        m_handler->onWebViewCreated(container);
}
