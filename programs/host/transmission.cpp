/*
 * Carries a text message from one process to another over a local socket and brings one text reply
 * back. The receiving side starts its server with the first registered channel and runs the
 * callbacks from the event loop; the sending side blocks until the reply is there or its deadline
 * has passed. Both directions use the same framing, and both sides derive the socket's name from
 * the target in the same way, so a change to either must be made for both.
 */
#include "programs/host/transmission.h"

#include "platform/os/paths.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

namespace {

/// A command line is far shorter; a longer message is no message of ours.
constexpr qint64 kLargestMessage = 1 << 20;
constexpr int kRetryIntervalMs = 20;

/// The one that listens; this process ends without running its static destructors.
KHostTransmission* listening = nullptr;

// An empty result means that no socket can be named; both the availability check and the sender
// test for that.
QString socketOf(const QString& target)
{
    return os::paths::runtimeFile("transmission " + target);
}

// The buffer's size is in bytes, hence the halving. Text ends at the first zero unit or, without
// one, at the buffer's end: 8 bytes holding "ab", a zero and "x" give "ab".
QString textOf(IKMemBuffer* buffer)
{
    const char16_t* data = buffer ? buffer->data() : nullptr;
    if (!data)
        return {};
    const char16_t* end = data + buffer->size() / 2;
    return QString::fromUtf16(data, int(std::find(data, end, u'\0') - data));
}

// Room is made for the closing zero as well: "ok" takes 3 units, or 6 bytes. A caller that wants
// no reply may pass null.
void setText(IKMemBuffer* buffer, const QString& text)
{
    if (!buffer)
        return;
    buffer->resize(std::uint32_t(text.size() + 1) * 2);
    std::copy_n(reinterpret_cast<const char16_t*>(text.utf16()), text.size() + 1, buffer->data());
}

// A reply leaves the second string null, and the sender reads only the first.
QByteArray frame(const QString& first, const QString& second = {})
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << first << second;
    return bytes;
}

/// Connects while the deadline allows: the target may hold its instance lock before it listens.
bool connectBefore(QLocalSocket& socket, const QString& name, const QDeadlineTimer& deadline)
{
    // At least one attempt is made even when no time is left. The attempts share one deadline, and
    // the pause keeps an absent target from being asked in a busy loop.
    while (true) {
        socket.connectToServer(name);
        if (socket.waitForConnected(int(deadline.remainingTime())))
            return true;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(kRetryIntervalMs);
    }
}

} // namespace

KHostTransmission::KHostTransmission(const QString& target)
    : m_target(target)
{
}

KHostTransmission::~KHostTransmission()
{
    // The routine that runs at the application's end must not find a pointer to a destroyed
    // object.
    if (listening == this)
        listening = nullptr;
}

int KHostTransmission::isTransmissionAvailable()
{
    // Tells only whether a socket name can be formed, not whether anybody listens on it.
    return !socketOf(m_target).isEmpty();
}

void KHostTransmission::registerChannel(const char16_t* channel, void* context, ChannelCallback callback)
{
    // Stored before listening begins, so that the first request already finds its receiver.
    // Registering a channel again replaces its receiver.
    m_receivers.insert(QString::fromUtf16(channel), {context, callback});
    if (!m_server)
        listen();
}

bool KHostTransmission::listen()
{
    m_server = std::make_unique<QLocalServer>();
    // Takes effect only when set before listening; it limits the socket to the user who owns it.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    QObject::connect(m_server.get(), &QLocalServer::newConnection, m_server.get(), [this] {
        while (QLocalSocket* peer = m_server->nextPendingConnection())
            serve(peer);
    });
    const QString name = socketOf(m_target);
    // What a process that was killed left behind. Only one process of the target listens: the one with its lock.
    if (!m_server->listen(name) && !(QLocalServer::removeServer(name) && m_server->listen(name)))
        return false;
    // The socket goes with the application object, however the program ends after it.
    if (!std::exchange(listening, this)) {
        qAddPostRoutine([] {
            if (listening)
                listening->m_server.reset();
        });
    }
    return true;
}

void KHostTransmission::serve(QLocalSocket* peer)
{
    QObject::connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
    QObject::connect(peer, &QLocalSocket::readyRead, peer, [this, peer] {
        // An incomplete request stays in the peer's buffer until more arrives, so this bound of
        // 1048576 bytes also stops one that never completes.
        if (peer->bytesAvailable() > kLargestMessage) {
            peer->abort();
            return;
        }
        const std::optional<Request> request = readRequest(*peer);
        if (!request)
            return;

        // A copy, so the callback may register channels without disturbing the receiver in use. An
        // unknown channel gives an empty receiver, and the reply stays "error".
        const Receiver receiver = m_receivers.value(request->channel);
        QString reply = QStringLiteral("error");
        if (receiver.callback) {
            KMemBufferImpl input(request->message), output;
            receiver.callback(receiver.context, reinterpret_cast<const char16_t*>(request->channel.utf16()), 0, &input,
                              &output);
            reply = output.text();
        }
        peer->write(frame(reply));
        // Closes only after the pending reply has been written.
        peer->disconnectFromServer();
    });
}

std::optional<KHostTransmission::Request> KHostTransmission::readRequest(QIODevice& peer)
{
    QDataStream stream(&peer);
    // When a string is still incomplete, the transaction puts the bytes already read back, so that
    // the next call starts again from the beginning of the request.
    stream.startTransaction();
    Request request;
    stream >> request.channel >> request.message;
    if (!stream.commitTransaction())
        return {};
    return request;
}

int KHostTransmission::sendToTarget(const char16_t* target, const char16_t* channel, IKMemBuffer* input,
                                    IKMemBuffer* output, std::uint32_t timeoutMs, std::uint32_t)
{
    const QString name = socketOf(QString::fromUtf16(target));
    // One deadline covers connecting, writing and waiting for the reply. A result of 0 does not
    // prove that the message went unhandled, since the reply alone may be late; a result of 1 may
    // still bring "error" as its text.
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    if (name.isEmpty() || !connectBefore(socket, name, deadline))
        return 0;
    socket.write(frame(QString::fromUtf16(channel), textOf(input)));
    if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
        return 0;

    QDataStream stream(&socket);
    QString reply;
    while (true) {
        stream.startTransaction();
        stream >> reply;
        if (stream.commitTransaction())
            break;
        if (!socket.waitForReadyRead(int(deadline.remainingTime())))
            return 0;
    }
    setText(output, reply);
    return 1;
}
