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
    const qint64 available = m_unread.size() - m_readUpTo - kHeaderSize;
    const char* header = m_unread.constData() + m_readUpTo;
    const quint32 size = available >= 0 ? qFromBigEndian<quint32>(header) : 0;
    if (size > kFrameLimit)
        return abort();
    if (available < size) {
        if (!isOpen() && !std::exchange(m_closed, true))
            emit closed();
        return;
    }

    narv::wire::Frame frame;
    if (!decode(std::string(header + kHeaderSize, size), frame))
        return abort();
    m_readUpTo += kHeaderSize + size;
    if (m_readUpTo == m_unread.size()) {
        m_unread.clear();
        m_readUpTo = 0;
    }
    if (!m_unread.isEmpty() || !isOpen())
        queueStep();
    emit received(frame);
}

} // namespace cloud
