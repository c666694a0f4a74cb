#pragma once

#include "platform/cloud/codec.h"

#include <QPointer>

#include <functional>
#include <typeinfo>

namespace cloud {

/// Where the reply to a request goes: a slot taking (bool ok, const QString& callId, const Result&), called only
/// while its receiver lives. The default wants no reply.
class Reply
{
public:
    Reply() = default;

    template <typename Receiver, typename Class, typename Result>
    Reply(Receiver* receiver, void (Class::*slot)(bool, const QString&, const Result&))
        : Reply(receiver, std::function([receiver, slot](bool ok, const QString& callId, const Result& result) {
                    (receiver->*slot)(ok, callId, result);
                }))
    {
    }

    template <typename Result>
    Reply(QObject* receiver, std::function<void(bool, const QString&, const Result&)> slot)
        : m_receiver(receiver)
        , m_slot([slot](bool ok, const QString& callId, const std::string& payload) {
            Result result;
            if (!decode(payload, result)) {
                ok = false;
                result = Result();
                decode(unreadable(), result);
            }
            slot(ok, callId, result);
        })
        , m_resultType(&typeid(Result))
        , m_resultSlot([slot = std::move(slot)](bool ok, const QString& callId, const void* result) {
            slot(ok, callId, *static_cast<const Result*>(result));
        })
    {
    }

    template <typename Functor>
    requires(!std::is_member_function_pointer_v<Functor>) Reply(QObject* receiver, Functor slot)
        : Reply(receiver, std::function(std::move(slot)))
    {
    }

    bool isWanted() const { return !m_receiver.isNull(); }

    void deliver(bool ok, const QString& callId, const std::string& payload) const;
    /// Delivers a result that is at hand, such as the whole of a listing that came a page at a time: a slot of its
    /// type takes it as it is, where writing it as one message and reading that again would cost some of its pages.
    template <typename Result>
    void deliverResult(bool ok, const QString& callId, const Result& result) const
    {
        if (!m_receiver)
            return;
        if (m_resultType && *m_resultType == typeid(Result))
            m_resultSlot(ok, callId, &result);
        else
            m_slot(ok, callId, encode(result));
    }
    /// Delivers from the event loop.
    void post(bool ok, const QString& callId, const std::string& payload) const;
    /// Posts a failure for a request that never left, under a call id of its own. Empty when no reply is wanted.
    QString refuse(const QString& message) const;

private:
    static std::string unreadable();

    QPointer<QObject> m_receiver;
    std::function<void(bool ok, const QString& callId, const std::string& payload)> m_slot;
    /// The type of result that the slot takes, and the slot itself for one at hand; none for a slot of payloads.
    const std::type_info* m_resultType = nullptr;
    std::function<void(bool ok, const QString& callId, const void* result)> m_resultSlot;
};

/// An id that no other call of this process has.
QString newCallId();

} // namespace cloud
