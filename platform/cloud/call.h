#pragma once

#include "platform/cloud/codec.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace cloud {

/// The client that made a call, as the threads that serve it see it: the calls of one connection share one, so that
/// work can be shared out fairly between clients.
class Caller
{
public:
    /// Past this much of its answers made and not yet read, more work for a client waits until it has read on.
    static constexpr qint64 kBehindMark = 8 * 1024 * 1024;

    /// Whether the client leaves so much of its answers unread that more work for it had better wait.
    bool isBehind() const
    {
        return m_behind.load(std::memory_order_relaxed) || m_unsent.load(std::memory_order_relaxed) > kBehindMark;
    }
    /// Set by its connection, from what waits to go out there.
    void setBehind(bool behind) { m_behind.store(behind, std::memory_order_relaxed); }
    /// Answers made on other threads that have yet to reach its connection count as unread too.
    void addUnsent(qint64 bytes) const { m_unsent.fetch_add(bytes, std::memory_order_relaxed); }

private:
    std::atomic<bool> m_behind = false;
    mutable std::atomic<qint64> m_unsent = 0;
};

/// A request as its server sees it. Copies share one answer, which may come later; the first answer counts, and a
/// call whose last copy goes unanswered fails. It belongs to the thread that received it.
class Call
{
public:
    using Answer = std::function<void(bool ok, const std::string& payload)>;
    /// How a server that sends answers as bytes of its own makes them, on any thread, and sends them made.
    struct Framing
    {
        std::function<std::string(bool ok, const std::string& payload)> frame;
        std::function<void(std::string&& framed)> send;
    };

    /// Without a \a caller, the call counts as one of a client of its own.
    Call(const QString& name, std::string payload, Answer answer, std::shared_ptr<const Caller> caller = {});
    Call(const QString& name, std::string payload, Answer answer, std::shared_ptr<const Caller> caller,
         Framing framing);

    /// The method; of a generic call, the operation inside the envelope.
    const QString& name() const;
    /// Never null.
    const std::shared_ptr<const Caller>& caller() const;

    /// The typed argument, if the payload is one of that type.
    template <typename Arg>
    std::optional<Arg> argument() const
    {
        Arg arg;
        return decode(payload(), arg) ? std::optional(std::move(arg)) : std::nullopt;
    }
    /// The arguments of a string-list call.
    QStringList texts() const;
    /// The entries of a generic call.
    TextMap entries() const;

    /// Succeeds with nothing to tell, whatever the result type.
    void reply() const;
    void reply(const apache::thrift::TBase& result) const;
    /// Succeeds with the string map of a generic or string-list call.
    void reply(const TextMap& entries) const;
    void fail(const QString& message, int state = 1) const;
    /// Fails with a whole result, which carries its own state and message.
    void fail(const apache::thrift::TBase& result) const;
    /// Answers with a result encoded already, such as one that another thread made.
    void answer(bool ok, const std::string& payload) const;
    /// The bytes that answering with \a payload would send, made on any thread, so that a long answer costs the
    /// thread that the call belongs to no more than sending them; empty when its server sends no such bytes.
    std::string frame(bool ok, const std::string& payload) const;
    /// Answers with what frame() made.
    void answerFramed(std::string&& framed) const;

private:
    const std::string& payload() const;

    struct State;
    std::shared_ptr<State> m_state;
};

} // namespace cloud
