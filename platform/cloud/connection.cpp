#include "platform/cloud/connection.h"

#include "platform/cloud/codec.h"
#include "schema/wire_types.h"

#include <QLocalSocket>
#include <QtEndian>

namespace cloud {
namespace {

constexpr int kHeaderSize = sizeof(quint32);
constexpr int kFlushPatienceMs = 500;

} // namespace

Connection::Connection(QLocalSocket* socket, QObject* parent)
    : QObject(parent)
    , m_socket(socket)
{
    socket->setParent(this);
    connect(socket, &QLocalSocket::readyRead, this, &Connection::collect);
    connect(socket, &QLocalSocket::disconnected, this, &Connection::collect);
    collect();
}

Connection::~Connection()
{
    m_socket->disconnect(this);
}

bool Connection::send(const narv::wire::Frame& frame)
{
    const std::string body = encode(frame);
    if (body.size() > kFrameLimit || !isOpen())
        return false;
    const quint32 size = qToBigEndian<quint32>(body.size());
    m_socket->write(reinterpret_cast<const char*>(&size), kHeaderSize);
    m_socket->write(body.data(), body.size());
    m_socket->flush();
    return true;
}

void Connection::flush()
{
    while (isOpen() && m_socket->bytesToWrite() > 0 && m_socket->waitForBytesWritten(kFlushPatienceMs)) { }
}

void Connection::abort()
{
    m_socket->abort();
    m_unread.clear();
    m_readUpTo = 0;
    queueStep();
}

bool Connection::isOpen() const
{
    return m_socket->state() == QLocalSocket::ConnectedState;
}

void Connection::collect()
{
    if (m_socket->isOpen() && m_socket->bytesAvailable() > 0) {
        m_unread.remove(0, std::exchange(m_readUpTo, 0));
        m_unread += m_socket->readAll();
    }
    queueStep();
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
