#include "platform/cloud/connection.h"

#include "platform/cloud/call.h"
#include "platform/cloud/codec.h"
#include "platform/runtime/logger.h"
#include "schema/results_types.h"
#include "schema/wire_types.h"

#include <QLocalSocket>
#include <QTimer>
#include <QtEndian>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include <linux/sockios.h>
#include <pthread.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

namespace cloud {
namespace {

constexpr int kHeaderSize = sizeof(quint32);
constexpr int kFlushPatienceMs = 500;
/// What the socket is handed at a time; it sends on while more is made ready.
constexpr size_t kChunk = 256 * 1024;
/// How long a refused peer has to read why before the connection closes. Closing at once, with its bytes unread,
/// would reset the connection, and the peer might never read it.
constexpr int kRefusalGraceMs = 2000;
/// A frame at least this long is freed on a thread of its own once it has been sent.
constexpr size_t kFreedAside = 64 * 1024;
constexpr char kSpentFramesThread[] = "spent-frames";

/// Frees long frames beside the threads that send them. Freeing one of a megabyte hands its pages back to the system,
/// which took the sending thread more than half a millisecond, in which it served no other client.
class SpentFrames
{
public:
    /// Never waits: what cannot be handed over at once goes with the next frame of the calling thread.
    void free(std::string&& frame)
    {
        thread_local std::vector<std::string> held;
        held.push_back(std::move(frame));
        const std::unique_lock lock(m_mutex, std::try_to_lock);
        if (!lock.owns_lock())
            return;
        if (!std::exchange(m_serving, true))
            std::thread(&SpentFrames::serve, this).detach();
        std::ranges::move(held, std::back_inserter(m_frames));
        held.clear();
        m_wake.notify_one();
    }

private:
    void serve()
    {
        // Of the usual priority, though the long frames are mostly answers to the clients that keep the service busy:
        // it runs no call, and what has been sent goes back to the system as soon as it can, however busy the machine.
        ::pthread_setname_np(::pthread_self(), kSpentFramesThread);
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return !m_frames.empty(); });
            std::vector<std::string> frames = std::exchange(m_frames, {});
            lock.unlock();
            frames.clear();
            lock.lock();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::vector<std::string> m_frames;
    bool m_serving = false;
};

void freeAside(std::string&& frame)
{
    // Never destroyed, so that a connection that sends on as the process ends still has it.
    static SpentFrames& spent = *new SpentFrames;
    spent.free(std::move(frame));
}

} // namespace

Connection::Connection(QLocalSocket* socket, QObject* parent)
    : QObject(parent)
    , m_socket(socket)
    , m_caller(std::make_shared<Caller>())
{
    m_heard.start();
    m_progress.start();
    m_served.start();
    socket->setParent(this);
    connect(socket, &QLocalSocket::readyRead, this, &Connection::collect);
    connect(socket, &QLocalSocket::disconnected, this, &Connection::collect);
    connect(socket, &QLocalSocket::bytesWritten, this, [this] {
        m_progress.restart();
        pump();
    });
    collect();
}

Connection::~Connection()
{
    m_socket->disconnect(this);
    if (m_budget)
        m_budget->give(m_charged);
}

bool Connection::send(const narv::wire::Frame& frame)
{
    return !m_writingClosed && sendEncoded(encode(frame));
}

bool Connection::sendEncoded(std::string&& body)
{
    if (m_writingClosed)
        return false;
    if (body.size() > kFrameLimit || !isOpen())
        return false;
    const qint64 bytes = kHeaderSize + qint64(body.size());
    if (m_outgoingLimit > 0 && m_outgoingBytes > 0 && m_outgoingBytes + bytes > m_outgoingLimit) {
        KxLoggerLite::writeWarning("cloud", "Connection::send: a peer that left too much unread was dropped");
        abort();
        return false;
    }
    const quint32 size = qToBigEndian<quint32>(body.size());
    m_outgoing.emplace_back(reinterpret_cast<const char*>(&size), kHeaderSize);
    m_outgoing.push_back(std::move(body));
    if (m_outgoingBytes == 0 && m_socket->bytesToWrite() == 0)
        m_progress.restart();
    noteOutgoing(bytes);
    pump();
    // What the socket takes at once need not wait for the event loop. What it writes is told by bytesWritten(),
    // which pumps on.
    m_socket->flush();
    return true;
}

void Connection::pump()
{
    while (!m_outgoing.empty() && isOpen() && m_socket->bytesToWrite() < qint64(kChunk)) {
        const std::string& first = m_outgoing.front();
        const size_t part = std::min(kChunk, first.size() - m_sentOfFirst);
        m_socket->write(first.data() + m_sentOfFirst, qint64(part));
        m_sentOfFirst += part;
        noteOutgoing(-qint64(part));
        if (m_sentOfFirst == first.size()) {
            if (first.size() >= kFreedAside)
                freeAside(std::move(m_outgoing.front()));
            m_outgoing.pop_front();
            m_sentOfFirst = 0;
        }
    }
    if (m_writingClosed && !m_shutDown && m_outgoing.empty() && isOpen() && m_socket->bytesToWrite() == 0) {
        m_shutDown = true;
        ::shutdown(int(m_socket->socketDescriptor()), SHUT_WR);
    }
}

void Connection::noteOutgoing(qint64 change)
{
    m_outgoingBytes += change;
    m_served.restart();
    const bool behind = m_outgoingLimit > 0 && m_outgoingBytes > Caller::kBehindMark;
    if (behind == std::exchange(m_behind, behind))
        return;
    m_caller->setBehind(behind);
    if (!behind)
        queueStep();
}

bool Connection::holdsUnfinishedFrame() const
{
    if (m_refusing)
        return false;
    // Whole frames may wait for a peer that is behind with reading; only what follows them counts.
    qint64 offset = m_readUpTo;
    while (offset + kHeaderSize <= m_unread.size())
        offset += kHeaderSize + qFromBigEndian<quint32>(m_unread.constData() + offset);
    return offset != m_unread.size();
}

bool Connection::hasUnsent() const
{
    return m_outgoingBytes > 0 || m_socket->bytesToWrite() > 0;
}

std::chrono::milliseconds Connection::stalledFor() const
{
    return hasUnsent() ? std::chrono::milliseconds(m_progress.elapsed()) : std::chrono::milliseconds();
}

bool Connection::isServing() const
{
    // A whole frame waits to be handed on while the peer is behind with reading.
    const qint64 afterHeader = qint64(m_unread.size()) - m_readUpTo - kHeaderSize;
    const bool frameWaits =
        !m_refusing && afterHeader >= 0 && afterHeader >= qFromBigEndian<quint32>(m_unread.constData() + m_readUpTo);
    return m_callsInFlight > 0 || hasUnsent() || frameWaits;
}

std::chrono::milliseconds Connection::idleFor() const
{
    return std::chrono::milliseconds(std::min(m_heard.elapsed(), m_served.elapsed()));
}

void Connection::lookAtSocket()
{
    // What the socket takes now is told by bytesWritten(), which counts as progress and pumps on.
    if (isOpen() && m_socket->bytesToWrite() > 0)
        m_socket->flush();
    if (!isOpen())
        return;
    const int descriptor = int(m_socket->socketDescriptor());
    int bytes = 0;
    if (::ioctl(descriptor, SIOCINQ, &bytes) == 0 && bytes > 0)
        m_heard.restart();
    if (::ioctl(descriptor, SIOCOUTQ, &bytes) == 0) {
        if (bytes < m_unreadByPeer) {
            m_progress.restart();
            m_served.restart();
        }
        m_unreadByPeer = bytes;
    }
    if (isServing())
        m_served.restart();
}

void Connection::flush()
{
    while (isOpen() && (m_socket->bytesToWrite() > 0 || !m_outgoing.empty())) {
        pump();
        if (!m_socket->waitForBytesWritten(kFlushPatienceMs))
            return;
    }
}

void Connection::closeForWriting()
{
    m_writingClosed = true;
    // What the socket takes at once leaves now; the rest as bytesWritten() pumps on.
    m_socket->flush();
    pump();
}

void Connection::abort()
{
    m_socket->abort();
    m_outgoing.clear();
    m_sentOfFirst = 0;
    noteOutgoing(-m_outgoingBytes);
    m_unread.clear();
    m_readUpTo = 0;
    charge();
    queueStep();
}

bool Connection::isOpen() const
{
    return m_socket->state() == QLocalSocket::ConnectedState;
}

void Connection::collect()
{
    if (m_socket->isOpen() && m_socket->bytesAvailable() > 0)
        m_heard.restart();
    if (m_refusing && m_socket->isOpen())
        m_socket->skip(m_socket->bytesAvailable());
    else if (m_socket->isOpen() && m_socket->bytesAvailable() > 0) {
        m_unread.remove(0, std::exchange(m_readUpTo, 0));
        // Room for the whole frame at once, which costs no memory before its bytes come, rather than growing by
        // doubling.
        if (m_unread.size() >= kHeaderSize) {
            const quint32 size = qFromBigEndian<quint32>(m_unread.constData());
            if (size <= kFrameLimit)
                m_unread.reserve(kHeaderSize + int(size));
        }
        m_unread += m_socket->readAll();
        if (!charge())
            return refuseAsTooMuch();
    }
    queueStep();
}

bool Connection::charge()
{
    if (!m_budget)
        return true;
    const qint64 held = std::max<qint64>(m_unread.size() - m_readUpTo - FrameBudget::kFreePerConnection, 0);
    if (held > m_charged && !m_budget->take(held - m_charged))
        return false;
    if (held < m_charged)
        m_budget->give(m_charged - held);
    m_charged = held;
    return true;
}

void Connection::refuseAsTooMuch()
{
    KxLoggerLite::writeWarning("cloud", "Connection::collect: a connection that held too much of unfinished frames "
                                        "was closed");
    narv::wire::Frame refusal;
    refusal.kind = narv::wire::FrameKind::Refused;
    refusal.payload = encodeFailure(ResultState::Failed, tr("The cloud service is taking in too much at once. Please "
                                                            "try again in a moment."));
    send(refusal);
    m_refusing = true;
    m_unread.clear();
    m_readUpTo = 0;
    charge();
    QTimer::singleShot(kRefusalGraceMs, this, &Connection::abort);
}

// Frames are handed on one per event, outside the socket's own signals. A receiver may then run a modal dialog, and
// later frames still arrive inside it.
void Connection::queueStep()
{
    if (!std::exchange(m_stepQueued, true))
        QMetaObject::invokeMethod(this, &Connection::step, Qt::QueuedConnection);
}

void Connection::step()
{
    m_stepQueued = false;
    // A peer that is behind with reading gets nothing more done until it reads on, which queues the next step.
    if (m_behind && isOpen())
        return;
    narv::wire::Frame frame;
    switch (readFrame(m_unread, m_readUpTo, frame)) {
    case FrameRead::Malformed:
        return abort();
    case FrameRead::Incomplete:
        if (!isOpen() && !std::exchange(m_closed, true))
            emit closed();
        return;
    case FrameRead::Whole:
        break;
    }
    if (m_readUpTo == m_unread.size()) {
        m_unread.clear();
        m_readUpTo = 0;
    }
    charge();
    if (!m_unread.isEmpty() || !isOpen())
        queueStep();
    emit received(frame);
}

FrameRead readFrame(const QByteArray& received, int& offset, narv::wire::Frame& frame)
{
    const qint64 available = qint64(received.size()) - offset - kHeaderSize;
    if (available < 0)
        return FrameRead::Incomplete;
    const char* header = received.constData() + offset;
    const quint32 size = qFromBigEndian<quint32>(header);
    if (size > Connection::kFrameLimit)
        return FrameRead::Malformed;
    if (available < size)
        return FrameRead::Incomplete;
    if (!decode(std::string(header + kHeaderSize, size), frame))
        return FrameRead::Malformed;
    offset += kHeaderSize + int(size);
    return FrameRead::Whole;
}

} // namespace cloud
