/*
 * Passes encoded answers to a reply's slot, at once or through the event loop, and makes failures
 * for requests that were refused.
 */
#include "platform/cloud/reply.h"

#include "schema/results_types.h"

#include <atomic>

namespace cloud {

void Reply::deliver(bool ok, const QString& callId, const std::string& payload) const
{
    if (m_receiver)
        m_slot(ok, callId, payload);
}

void Reply::post(bool ok, const QString& callId, const std::string& payload) const
{
    // The receiver is also the context of the queued call, so Qt drops the call if the receiver
    // dies first.
    if (m_receiver)
        QMetaObject::invokeMethod(
            m_receiver, [=, slot = m_slot] { slot(ok, callId, payload); }, Qt::QueuedConnection);
}

QString Reply::refuse(const QString& message) const
{
    if (!isWanted())
        return {};
    const QString callId = newCallId();
    post(false, callId, encodeFailure(ResultState::Failed, message));
    return callId;
}

std::string Reply::unreadable()
{
    return encodeFailure(ResultState::Failed, "The cloud service's answer could not be read.");
}

QString newCallId()
{
    static std::atomic<quint64> last = 0;
    // Counts atomically from "1", so an id is never empty, unlike what refuse() returns for an
    // unwanted reply.
    return QString::number(++last);
}

} // namespace cloud
