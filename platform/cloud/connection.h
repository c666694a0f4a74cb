#pragma once

#include <QElapsedTimer>
#include <QObject>

#include <chrono>
#include <deque>
#include <memory>
#include <string>

class QLocalSocket;

namespace narv::wire {
class Frame;
}

namespace cloud {

class Caller;

/// The name of the service's socket, and of the lock that its process holds.
inline const QString kServiceName = QStringLiteral("cloud-service");

enum class FrameRead { Whole, Incomplete, Malformed };

/// Reads the frame that begins at \a offset of what has been received, and moves \a offset behind it when it is whole.
/// A frame follows its size, four big-endian bytes.
FrameRead readFrame(const QByteArray& received, int& offset, narv::wire::Frame& frame);

/// The bytes that connections may hold all together of frames that have not arrived whole. Each connection holds a
/// little beyond its share for nothing, so that a small frame always passes. For the connections of one thread.
class FrameBudget
{
public:
    static constexpr qint64 kFreePerConnection = 64 * 1024;

    explicit FrameBudget(qint64 limit)
        : m_limit(limit)
    {
    }

    qint64 limit() const { return m_limit; }
    qint64 held() const { return m_held; }
    /// False, taking nothing, when the bytes do not fit.
    bool take(qint64 bytes)
    {
        if (m_held + bytes > m_limit)
            return false;
        m_held += bytes;
        return true;
    }
    void give(qint64 bytes) { m_held -= bytes; }

private:
    const qint64 m_limit;
    qint64 m_held = 0;
};

/// One end of the service's socket, in frames. A malformed or oversized frame closes it, and so does one that would
/// take more than the budget has left; the peer is told why.
class Connection : public QObject
{
    Q_OBJECT

public:
    static constexpr quint32 kFrameLimit = 64 * 1024 * 1024;

    /// Takes over a connected socket.
    Connection(QLocalSocket* socket, QObject* parent);
    ~Connection() override;

    /// False when the frame is too large or the socket is closed.
    bool send(const narv::wire::Frame& frame);
    /// The same for a frame encoded already, such as on another thread.
    bool sendEncoded(std::string&& body);
    /// Writes out what is still buffered, for a process that is about to end.
    void flush();
    /// Sends nothing more, and once what was sent has left, closes this end for writing only: the peer reads up to
    /// the end and then closes its own, which closed() tells. A peer that writes to a connection that was closed whole
    /// under it loses whatever it had not read yet, however much that was.
    void closeForWriting();
    void abort();
    /// Holds what has not arrived whole within \a budget, which outlives the connection.
    void setBudget(FrameBudget* budget) { m_budget = budget; }
    /// Drops the peer, rather than keep more than \a bytes waiting for it to read. A frame always fits when nothing
    /// waits before it. Past Caller::kBehindMark the peer is behind: its further frames wait, and so does work for it,
    /// until it has read on.
    void setOutgoingLimit(qint64 bytes) { m_outgoingLimit = bytes; }
    bool isOpen() const;

    /// The peer's part in the work that its frames ask for.
    const std::shared_ptr<Caller>& caller() const { return m_caller; }
    /// Since the peer last sent anything.
    std::chrono::milliseconds quietFor() const { return std::chrono::milliseconds(m_heard.elapsed()); }
    /// Whether the beginning of a frame has come and its end has not.
    bool holdsUnfinishedFrame() const;
    /// Whether anything waits to go out.
    bool hasUnsent() const;
    /// Calls of the peer that are to be answered and have not been yet, as its server counts them.
    int callsInFlight() const { return m_callsInFlight; }
    void addCallsInFlight(int change)
    {
        m_callsInFlight += change;
        m_served.restart();
    }
    /// Calls of the peer that its server has taken, answered or not.
    qint64 callsTaken() const { return m_callsTaken; }
    void countCallTaken() { ++m_callsTaken; }
    /// How long what waits to go out has waited without the peer taking any of it; zero when nothing waits.
    std::chrono::milliseconds stalledFor() const;
    /// Whether the peer has calls that wait to be handed on or answered, or answers that wait to go out.
    bool isServing() const;
    /// Since the peer last sent anything, or was last served: a client that waited long for its answers, or read them
    /// long, has just been served when it has them.
    std::chrono::milliseconds idleFor() const;
    /// Brings what is known of the peer up to date with its socket, for a judgement of it that this thread may make
    /// late: what it sent and waits to be read counts as heard, what the socket takes now leaves, and the peer
    /// reading on counts as taking some of what waits for it.
    void lookAtSocket();

signals:
    void received(const narv::wire::Frame& frame);
    /// Comes once, from the event loop, after the last frame.
    void closed();

private:
    void collect();
    void queueStep();
    void step();
    /// Hands the socket what waits to be sent, a little at a time, so that a long frame holds up no other work.
    void pump();
    /// Charges the budget with what is held; false when it is exhausted.
    bool charge();
    void refuseAsTooMuch();
    void noteOutgoing(qint64 change);

    QLocalSocket* const m_socket;
    FrameBudget* m_budget = nullptr;
    qint64 m_charged = 0;
    /// Refused: what comes is dropped unread until the connection closes.
    bool m_refusing = false;
    QByteArray m_unread;
    std::deque<std::string> m_outgoing;
    size_t m_sentOfFirst = 0;
    /// Of m_outgoing, what the socket has not been handed yet.
    qint64 m_outgoingBytes = 0;
    qint64 m_outgoingLimit = 0;
    bool m_behind = false;
    int m_callsInFlight = 0;
    qint64 m_callsTaken = 0;
    const std::shared_ptr<Caller> m_caller;
    QElapsedTimer m_heard;
    /// Since the peer last took some of what waits for it, or something began to wait.
    QElapsedTimer m_progress;
    QElapsedTimer m_served;
    /// Of what the socket has sent, what the peer had not read when it was last looked at.
    int m_unreadByPeer = 0;
    int m_readUpTo = 0;
    bool m_stepQueued = false;
    bool m_closed = false;
    bool m_writingClosed = false;
    bool m_shutDown = false;
};

} // namespace cloud
