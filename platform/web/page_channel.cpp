/*
 * Carries calls, answers and events between a page and the registered objects. Each call is noted
 * as open under a fresh id and served later from the event loop; publish() answers it, right after
 * the slot or when a kept context comes back. Events go out at once while a page is connected and
 * not suspended, and are held otherwise.
 */
#include "platform/web/page_channel.h"

namespace zoreroz {
namespace {

/// A page that is never opened must not make its events pile up.
constexpr size_t kMaxHeldMessages = 1024;

quint64 nextCallId()
{
    // Shared by all channels and never reset, so a late answer cannot match a newer page's call.
    // Starts at 1, as zero means that no page waits.
    static quint64 last = 0;
    return ++last;
}

} // namespace

void PageChannel::setObject(const QString& name, KxWebViewAsynJSObject* object)
{
    setGuardedObject(name, object, {});
}

void PageChannel::setGuardedObject(const QString& name, KxWebViewAsynJSObject* object,
                                   std::function<bool(const QString&)> admits)
{
    m_objects.insert(name, {object, std::move(admits)});
}

void PageChannel::prepareObjects()
{
    // values() is a copy, so objects may register others while they prepare.
    for (const Registration& registration : m_objects.values()) {
        if (registration.object)
            registration.object->prepareForPage();
    }
}

void PageChannel::notifyEvent(const QString& name, const QString& json)
{
    if (name.isEmpty())
        return;
    if (m_connected && !m_suspended) {
        emit messageReady(name, json);
        return;
    }
    if (m_heldMessages.size() == kMaxHeldMessages)
        m_heldMessages.pop_front();
    m_heldMessages.emplace_back(name, json);
}

void PageChannel::publish(const KxWebViewJSContext& context)
{
    // take() closes the call, so a second answer finds nothing, nor does one for a page that has
    // gone.
    if (m_openCalls.contains(context.callId()))
        emit resultReady(m_openCalls.take(context.callId()), context.resultText());
}

void PageChannel::suspend()
{
    m_suspended = true;
}

void PageChannel::resume()
{
    m_suspended = false;
    // The list is emptied first: while no page is connected, notifyEvent() puts the events back
    // into a fresh one, in order.
    for (const auto& [name, json] : std::exchange(m_heldMessages, {}))
        notifyEvent(name, json);
}

void PageChannel::disconnectPage()
{
    m_connected = false;
    m_openCalls.clear();
}

void PageChannel::connectPage()
{
    m_openCalls.clear();
    m_connected = true;
    resume();
    QMetaObject::invokeMethod(this, &PageChannel::prepareObjects, Qt::QueuedConnection);
}

void PageChannel::call(int pageCallId, const QString& object, const QString& method, const QString& callText,
                       const QString& pageKey)
{
    KxWebViewJSContext context(nextCallId());
    context.parse(callText);
    // If the page goes before the queued call runs, the slot still runs, but its answer is
    // dropped.
    m_openCalls.insert(context.callId(), pageCallId);
    // We are inside the browser's message loop, which cannot be nested: a slot that runs a dialog would stop all pages.
    QMetaObject::invokeMethod(
        this, [=, this] { serve(object, method, pageKey, context); }, Qt::QueuedConnection);
}

void PageChannel::serve(const QString& object, const QString& method, const QString& pageKey,
                        KxWebViewJSContext context)
{
    const QPointer<PageChannel> alive(this);
    // A copy, since the slot may change the table or delete this channel while it runs.
    const Registration target = m_objects.value(object);
    if (target.admits && !target.admits(pageKey))
        context.setError("not allowed");
    else if (!target.object || !target.object->handleMethod(method, context))
        context.setError("no such method");
    if (alive && context.isDefaultPublishResult())
        publish(context);
}

} // namespace zoreroz
