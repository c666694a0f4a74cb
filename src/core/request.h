#pragma once

#include "platform/cloud/reply.h"
#include "schema/results_types.h"

#include <QVariantMap>

class KCloudSvrProxy;

namespace detail {
using RequestSender = std::function<QString(KCloudSvrProxy&, const cloud::Reply&)>;
QString sendRequest(const RequestSender& sender, const cloud::Reply& reply);
RequestSender typedSender(const QString& method, std::shared_ptr<const apache::thrift::TBase> argument);
RequestSender textSender(const QString& method, const QString& text);
} // namespace detail

/// A receiver with a slot that fits \a Result, for a function that sends a request on its caller's behalf. The default
/// wants no reply.
template <typename Result>
class ReplyTo : public cloud::Reply
{
public:
    ReplyTo() = default;

    template <typename Receiver, typename Class>
    ReplyTo(Receiver* receiver, void (Class::*slot)(bool, const QString&, const Result&))
        : Reply(receiver, slot)
    {
    }
    ReplyTo(QObject* receiver, std::function<void(bool, const QString&, const Result&)> slot)
        : Reply(receiver, std::move(slot))
    {
    }
};

/// A request to the cloud service, ready to be sent through the core. Its reply comes from the event loop, exactly
/// once, while the receiver lives; a request that cannot be sent fails the same way.
template <typename Result>
class [[nodiscard]] Request
{
public:
    using Slot = std::function<void(bool ok, const QString& callId, const Result& result)>;

    explicit Request(detail::RequestSender sender)
        : m_sender(std::move(sender))
    {
    }

    /// Wants no reply. Returns the call id, which is empty when there is no core to send through.
    QString send() const { return detail::sendRequest(m_sender, {}); }

    /// Returns the call id that the reply will carry.
    template <typename Receiver, typename Class>
    QString send(Receiver* receiver, void (Class::*slot)(bool, const QString&, const Result&)) const
    {
        return detail::sendRequest(m_sender, {receiver, slot});
    }
    QString send(QObject* receiver, Slot slot) const
    {
        return detail::sendRequest(m_sender, {receiver, std::move(slot)});
    }
    QString send(const ReplyTo<Result>& reply) const { return detail::sendRequest(m_sender, reply); }

private:
    detail::RequestSender m_sender;
};

/// A method with an argument structure of its own.
template <typename Result = StatusResult, typename Arg>
Request<Result> typedRequest(const QString& method, Arg argument)
{
    return Request<Result>(detail::typedSender(method, std::make_shared<Arg>(std::move(argument))));
}

/// A typed method whose only argument is a text.
template <typename Result>
Request<Result> textRequest(const QString& method, const QString& text)
{
    return Request<Result>(detail::textSender(method, text));
}

Request<KRpcResponse> listRequest(const QString& method, const QStringList& arguments = {});

/// An operation in the generic envelope, with the empty name space. Entries travel as texts: numbers in decimal, flags
/// as "true" and "false".
Request<DrelIpcResult> genericRequest(const QString& method, const QVariantMap& entries = {});
/// The same in the name space "KDrelIpcCallObj".
Request<DrelIpcResult> callObjRequest(const QString& method, const QVariantMap& entries = {});

Request<NarvBoxAsynCommandLineResult> commandLineRequest(const QString& commandLine);

/// A typed or generic reply counts only when both the flag and its state say so.
template <typename Result>
bool succeeded(bool ok, const Result& result)
{
    if constexpr (requires { result.state; })
        return ok && result.state == ResultState::Ok;
    else
        return ok;
}

/// An entry of a generic reply; empty when there is none.
inline QString replyEntry(const DrelIpcResult& result, const std::string& key)
{
    return cloud::entry(result.resultMap, key);
}
