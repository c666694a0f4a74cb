/*
 * Speaks the service's framing over a plain local socket: a size of four bytes, big-endian, then
 * the encoded frame. What arrives gathers in m_received until read() parses it into kinds, replies
 * and the refusal. greeting() and wasRefused() read first, while replies() and refusal() tell only
 * of what was already taken in.
 */
#include "support/cloud/raw_client.h"

#include "platform/cloud/codec.h"
#include "platform/cloud/connection.h"
#include "platform/os/paths.h"
#include "schema/results_types.h"

#include <QtEndian>

#include <poll.h>
#include <sys/socket.h>

using narv::wire::FrameKind;

namespace test {

RawClient::RawClient()
{
    m_socket.connectToServer(os::paths::runtimeFile(cloud::kServiceName));
}

QByteArray RawClient::framed(const narv::wire::Frame& frame)
{
    const std::string body = cloud::encode(frame);
    QByteArray bytes(4, Qt::Uninitialized);
    qToBigEndian<quint32>(body.size(), bytes.data());
    return bytes + QByteArray::fromStdString(body);
}

QByteArray RawClient::call(const QString& method, const std::string& payload, const std::string& callId)
{
    narv::wire::Frame frame;
    frame.kind = FrameKind::Call;
    frame.method = method.toStdString();
    frame.callId = callId;
    frame.payload = payload;
    return framed(frame);
}

void RawClient::send(const QByteArray& bytes)
{
    m_socket.write(bytes);
    // Gives up once five seconds pass without progress, so a service that reads nothing cannot
    // hang the test; bytes may then remain unsent.
    while (m_socket.bytesToWrite() > 0 && m_socket.waitForBytesWritten(5000)) { }
}

void RawClient::read()
{
    if (m_socket.isOpen())
        m_received += m_socket.readAll();
    narv::wire::Frame frame;
    // An unfinished frame ends the loop and stays in m_received for a later read() to complete.
    while (cloud::readFrame(m_received, m_readUpTo, frame) == cloud::FrameRead::Whole) {
        m_kinds << frame.kind;
        m_replies += frame.kind == FrameKind::Reply;
        if (frame.kind == FrameKind::Refused)
            m_refusal = frame.payload;
    }
    // What has been read is of no more use.
    m_received.remove(0, std::exchange(m_readUpTo, 0));
}

bool RawClient::readMore(int ms)
{
    // Bytes already buffered are checked first, as waitForReadyRead() waits for new ones.
    const bool came = m_socket.bytesAvailable() > 0 || m_socket.waitForReadyRead(ms);
    read();
    return came;
}

int RawClient::greeting()
{
    read();
    return m_kinds.value(0);
}

bool RawClient::wasRefused()
{
    read();
    return m_kinds.contains(FrameKind::Refused);
}

QString RawClient::refusal() const
{
    StatusResult result;
    return cloud::decode(m_refusal, result) ? QString::fromStdString(result.message) : QString();
}

bool RawClient::peerHasClosed() const
{
    if (isClosed())
        return true;
    // Polling with no timeout leaves unread data alone, so this also works after stopReading().
    // POLLHUP is reported without being asked for.
    pollfd watched{.fd = int(m_socket.socketDescriptor()), .events = POLLRDHUP, .revents = 0};
    return ::poll(&watched, 1, 0) > 0 && (watched.revents & (POLLRDHUP | POLLHUP)) != 0;
}

qint64 RawClient::peerProcess() const
{
    ucred credentials = {};
    socklen_t size = sizeof(credentials);
    ::getsockopt(int(m_socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials, &size);
    // Stays 0 when the socket cannot tell its peer.
    return credentials.pid;
}

RawClients connectMany(int count)
{
    RawClients clients;
    for (int i = 0; i < count; ++i)
        clients.push_back(std::make_unique<RawClient>());
    return clients;
}

} // namespace test
