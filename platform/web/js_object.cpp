/*
 * Routes a page's call to a Qt slot by name and carries events and late answers the other way.
 * handleMethod() picks this object or a registered handler, and invokeSlot() finds the slot in the
 * meta-object and runs it. Handlers reach the page through their JavaScript object, which reaches
 * it through its container; both links are guarded pointers, so events and answers are dropped
 * once either is gone.
 */
#include "platform/web/js_object.h"

#include "platform/runtime/json_helper.h"
#include "platform/web/container.h"
#include "platform/web/page_channel.h"

#include <QMetaMethod>

KxWebViewJSApiHandler::KxWebViewJSApiHandler(QObject* parent, KxWebViewAsynJSObject* jsObject)
    : QObject(parent)
    , m_jsObject(jsObject)
{
}

void KxWebViewJSApiHandler::initHandlers()
{
    m_handlersValid = true;
}

void KxWebViewJSApiHandler::setHandler(const QString& name, KxWebViewJSApiHandler* handler)
{
    // A second handler under the same name replaces the first. A deleted handler reads as null,
    // just like an unknown name.
    m_handlers.insert(name, handler);
}

KxWebViewJSApiHandler* KxWebViewJSApiHandler::findHandler(const QString& name) const
{
    return m_handlers.value(name);
}

KxWebViewAsynJSObject* KxWebViewJSApiHandler::jsObject() const
{
    return m_jsObject;
}

KxWebViewContainer* KxWebViewJSApiHandler::container() const
{
    return m_jsObject ? m_jsObject->webViewContainer() : nullptr;
}

void KxWebViewJSApiHandler::raiseEvent(const QString& name, const QString& json) const
{
    if (KxJSApiEventHandler* events = m_jsObject ? m_jsObject->eventHandler() : nullptr)
        events->notifyEvent(name, json);
}

void KxWebViewJSApiHandler::raiseEvent(const QString& name, const QJsonObject& data) const
{
    raiseEvent(name, JsonHelper::convertQJsonToString(data));
}

void KxWebViewJSApiHandler::prepareHandlers()
{
    // The flag goes up before initHandlers() runs, so coming back here during the set-up does not
    // start it again.
    if (!std::exchange(m_handlersPrepared, true) && !m_handlersValid)
        initHandlers();
}

bool KxWebViewJSApiHandler::invokeSlot(const QString& name, KxWebViewJSContext& context)
{
    const QByteArray slotName = name.toUtf8();
    const QByteArray signature = slotName + "(KxWebViewJSContext&)";
    // An unknown name gives index -1 and so an invalid method, whose type is not Slot.
    const QMetaMethod slot = metaObject()->method(metaObject()->indexOfSlot(signature));
    // The name is the page's: with a zero byte in it, it could spell a whole signature of its own.
    if (slot.methodType() != QMetaMethod::Slot || slot.name() != slotName)
        return false;
    return slot.invoke(this, Qt::DirectConnection, QGenericArgument("KxWebViewJSContext&", &context));
}

KxWebViewAsynJSObject::KxWebViewAsynJSObject(QObject* parent, KxWebViewJsApiRunner* runner)
    : KxWebViewJSApiHandler(parent, nullptr)
    , m_container(runner ? runner->webViewContainer() : nullptr)
{
    // Lets the inherited raiseEvent() and container() work here as they do in a handler.
    m_jsObject = this;
}

KxWebViewContainer* KxWebViewAsynJSObject::webViewContainer() const
{
    return m_container;
}

KxJSApiEventHandler* KxWebViewAsynJSObject::eventHandler() const
{
    return m_container ? m_container->channel() : nullptr;
}

void KxWebViewAsynJSObject::callbackToJS(const QString& name, const QString& text)
{
    raiseEvent(name, text);
}

void KxWebViewAsynJSObject::publishResult(const KxWebViewJSContext& context)
{
    if (m_container)
        m_container->channel()->publish(context);
}

bool KxWebViewAsynJSObject::handleMethod(const QString& method, KxWebViewJSContext& context)
{
    prepareHandlers();
    // "files.open" runs "open" of the handler "files", and "a.b.open" looks for a handler named
    // "a.b". Without a dot the index is -1, so mid(0) below keeps the whole name.
    const int dot = method.lastIndexOf('.');
    KxWebViewJSApiHandler* target = dot < 0 ? this : findHandler(method.left(dot));
    if (!target)
        return false;
    target->prepareHandlers();
    return target->invokeSlot(method.mid(dot + 1), context);
}
