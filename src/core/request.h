#pragma once

#include "platform/cloud/cloud_svr_proxy.h"
#include "platform/cloud/reply.h"
#include "schema/results_types.h"

#include <QPointer>
#include <QVariantMap>

namespace detail {
using RequestSender = std::function<QString(KCloudSvrProxy&, const cloud::Reply&)>;
/// Through \a service, or the process's own when it is null (narvbox::processCloudSvr()).
QString sendRequest(KCloudSvrProxy* service, const RequestSender& sender, const cloud::Reply& reply);
RequestSender typedSender(const QString& method, std::shared_ptr<const apache::thrift::TBase> argument);
RequestSender textSender(const QString& method, const QString& text);
QString unavailableText();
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

/// A request to the cloud service, ready to be sent through the core's, or without a core through the process's own.
/// Its reply comes from the event loop, exactly once, while the receiver lives; a request that cannot be sent fails
/// the same way.
template <typename Result>
class [[nodiscard]] Request
{
public:
    using Slot = std::function<void(bool ok, const QString& callId, const Result& result)>;

    explicit Request(detail::RequestSender sender)
        : m_sender(std::move(sender))
    {
    }

    /// The same request, sent through \a service rather than the core's: for the cloud-service object's own calls.
    Request through(KCloudSvrProxy* service) const
    {
        Request request(*this);
        request.m_service = service;
        request.m_servicePinned = true;
        return request;
    }

    /// Wants no reply. Returns the call id, which is empty when there is no service to send through.
    QString send() const { return deliver({}); }

    /// Returns the call id that the reply will carry.
    template <typename Receiver, typename Class>
    QString send(Receiver* receiver, void (Class::*slot)(bool, const QString&, const Result&)) const
    {
        return deliver({receiver, slot});
    }
    QString send(QObject* receiver, Slot slot) const { return deliver({receiver, std::move(slot)}); }
    QString send(const ReplyTo<Result>& reply) const { return deliver(reply); }

private:
    QString deliver(const cloud::Reply& reply) const
    {
        if (m_servicePinned && !m_service)
            return reply.refuse(detail::unavailableText());
        return detail::sendRequest(m_service, m_sender, reply);
    }

    detail::RequestSender m_sender;
    QPointer<KCloudSvrProxy> m_service;
    bool m_servicePinned = false;
};

/// Keeps the call id of the newest request of one kind, so that only its reply counts: a new search makes the answer
/// to the last one stale. Lives in the receiver, like the slot it calls.
class LatestCall
{
public:
    template <typename Result, typename Receiver, typename Class>
    QString send(const Request<Result>& request, Receiver* receiver,
                 void (Class::*slot)(bool, const QString&, const Result&))
    {
        m_callId = request.send(receiver, [this, receiver, slot](bool ok, const QString& callId, const Result& result) {
            if (callId == m_callId)
                (receiver->*slot)(ok, callId, result);
        });
        return m_callId;
    }

    /// The newest call's id; empty before the first and after forget().
    const QString& callId() const { return m_callId; }
    bool isLatest(const QString& callId) const { return !callId.isEmpty() && callId == m_callId; }
    /// No reply counts any more.
    void forget() { m_callId.clear(); }

private:
    QString m_callId;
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
/// "getInfoList", or "getLinks", of a whole folder: asked for a page at a time, so that no answer grows past what one
/// message may carry and none keeps other clients waiting, and delivered as one result once the last page has come.
/// The count and the place in \a argument are its own. A failed page fails the whole.
Request<GetInfoListResult> folderListRequest(const QString& method, narv::drel::GetInfoListArg argument);

/// The operation \a method in the name space "KDrelIpcCallObj" of a whole folder, whose entry "response" holds its
/// items under "list": asked for a page at a time with "count" and "after", as the service pages a folder, and
/// delivered as one result, whose "list" holds the items of every page, once the last page has come. A failed page
/// fails the whole.
Request<DrelIpcResult> callObjListRequest(const QString& method, QVariantMap entries);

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
