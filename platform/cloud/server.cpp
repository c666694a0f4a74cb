#include "platform/cloud/server.h"

#include "platform/cloud/connection.h"
#include "platform/os/paths.h"
#include "platform/os/programs.h"
#include "platform/runtime/logger.h"
#include "schema/results_types.h"
#include "schema/wire_types.h"

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>
#include <QtEndian>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

using narv::wire::Frame;
using narv::wire::FrameKind;

namespace cloud {
namespace {

Frame makeFrame(FrameKind::type kind, std::string payload = {})
{
    Frame frame;
    frame.kind = kind;
    frame.payload = std::move(payload);
    return frame;
}

/// How often clients are looked at for staleness, against their patience.
constexpr int kLooksInPatience = 4;
constexpr std::chrono::milliseconds kMostOftenLooked{100};

/// The greeting, and the record again whenever it changes. It tells how long a client may send nothing, so that one
/// that gives a sign of life now and then does so within that.
Frame loginFrame(const KDrelIpcLoginCache& login, std::chrono::milliseconds idle)
{
    Frame frame = makeFrame(FrameKind::Login, encode(login));
    frame.patience = idle.count();
    return frame;
}

Frame replyFrame(const std::string& callId, bool ok, const std::string& payload)
{
    Frame reply = makeFrame(FrameKind::Reply, payload);
    reply.callId = callId;
    reply.ok = ok;
    return reply;
}

/// Tells the client that the answer to a call cannot be sent.
void sayTooLarge(Connection* client, const std::string& callId)
{
    client->send(replyFrame(callId, false, encodeFailure(ResultState::Failed, "The answer is too large.")));
}

Call::Answer answerTo(Connection* client, const std::string& callId)
{
    if (callId.empty())
        return {};
    client->addCallsInFlight(1);
    return [client = QPointer(client), callId](bool ok, const std::string& payload) {
        if (client)
            client->addCallsInFlight(-1);
        if (!client || client->send(replyFrame(callId, ok, payload)))
            return;
        sayTooLarge(client, callId);
    };
}

/// Answers of other threads are encoded there, so that the answering thread only sends them.
Call::Framing framingTo(Connection* client, const std::string& callId)
{
    if (callId.empty())
        return {};
    return {[callId](bool ok, const std::string& payload) { return encode(replyFrame(callId, ok, payload)); },
            [client = QPointer(client), callId](std::string&& framed) {
                if (client)
                    client->addCallsInFlight(-1);
                if (!client || client->sendEncoded(std::move(framed)))
                    return;
                sayTooLarge(client, callId);
            }};
}

/// Tells a connection that is not served why, without waiting for it to read.
void refuse(int descriptor, const QString& message)
{
    const std::string body = encode(makeFrame(FrameKind::Refused, encodeFailure(ResultState::Failed, message)));
    QByteArray bytes(4, Qt::Uninitialized);
    qToBigEndian<quint32>(body.size(), bytes.data());
    bytes += QByteArray::fromStdString(body);
    [[maybe_unused]] const auto sent = ::send(descriptor, bytes.constData(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
}

QString tooManyClients()
{
    return Server::tr("The cloud service serves as many clients as it can. Close some windows and try again.");
}

} // namespace

Server::Server(QObject* parent)
    : QObject(parent)
    , m_lock(kServiceName)
    , m_highestClientDescriptor(qintptr(os::openFileLimit()) - kDescriptorReserve)
{
    connect(&m_listener, &Listener::accepted, this, &Server::accept);
    connect(&m_listener, &Listener::shed, this, [](int descriptor) { refuse(descriptor, tooManyClients()); });
    connect(&m_staleClients, &QTimer::timeout, this, &Server::dropStaleClients);
    setPatience({});
}

Server::~Server()
{
    for (Connection* client : std::as_const(m_clients))
        client->flush();
    // Before the budget that they hold.
    qDeleteAll(std::exchange(m_clients, {}));
}

os::NamedLock::Result Server::listen(std::chrono::milliseconds patience)
{
    using Result = os::NamedLock::Result;
    if (const Result claim = patience.count() > 0 ? m_lock.acquire(patience) : m_lock.tryAcquire();
        claim != Result::Acquired)
        return claim;

    // Only the holder of the lock gets here, so a socket file can only be that of a service that died.
    if (m_listener.listen(os::paths::runtimeFile(kServiceName)))
        return Result::Acquired;
    m_lock.release();
    return Result::Failed;
}

void Server::setLogin(const KDrelIpcLoginCache& login)
{
    if (std::exchange(m_login, login) != login)
        broadcast(loginFrame(login, m_patience.idle));
}

void Server::setPatience(const Patience& patience)
{
    m_patience = patience;
    m_staleClients.start(std::max(std::min(patience.idle, patience.stalled) / kLooksInPatience, kMostOftenLooked));
}

void Server::sayGoodbye()
{
    if (std::exchange(m_saidGoodbye, true))
        return;
    m_staleClients.stop();
    m_listener.close();
    // Each client learns which of its calls were taken, so that it sends those that cross the goodbye elsewhere.
    for (Connection* client : std::as_const(m_clients)) {
        narv::wire::Parting parting;
        parting.callsTaken = client->callsTaken();
        client->send(makeFrame(FrameKind::Goodbye, encode(parting)));
    }
    for (Connection* client : std::as_const(m_clients))
        client->closeForWriting();
    QTimer::singleShot(kPartingPatience, this, [this] {
        for (Connection* client : std::as_const(m_clients))
            client->abort();
    });
    QTimer::singleShot(0, this, &Server::partIfAlone);
}

void Server::partIfAlone()
{
    if (m_saidGoodbye && m_clients.isEmpty() && !std::exchange(m_parted, true))
        emit parted();
}

bool Server::makeRoom()
{
    Connection* quietest = nullptr;
    for (Connection* client : std::as_const(m_clients)) {
        if (client->isOpen() && (!quietest || client->quietFor() > quietest->quietFor()))
            quietest = client;
    }
    if (quietest)
        drop(quietest, "made room for a new one");
    return quietest;
}

void Server::dropStaleClients()
{
    for (Connection* client : QList(m_clients)) {
        // The clients' sockets may have told more than their signals have yet, when this thread was late.
        client->lookAtSocket();
        if (!client->isOpen())
            continue;
        if (client->stalledFor() >= m_patience.stalled)
            drop(client, "left its answers unread");
        else if (client->holdsUnfinishedFrame() && client->quietFor() >= m_patience.stalled)
            drop(client, "left a frame unfinished");
        // One that waits for its answers, or reads a long one, is not idle, though it says nothing meanwhile; once it
        // has them, it has as long as any other to say more.
        else if (!client->isServing() && client->idleFor() >= m_patience.idle)
            drop(client, "was idle");
    }
}

void Server::drop(Connection* client, const char* why)
{
    KxLoggerLite::writeWarning("cloud", QStringLiteral("Server: a client that %1 was dropped").arg(why));
    // It closes from the event loop, and is forgotten then.
    client->abort();
}

void Server::accept(qintptr descriptor)
{
    const auto open = std::ranges::count_if(m_clients, [](const Connection* client) { return client->isOpen(); });
    const bool full = open >= kClientLimit || descriptor > m_highestClientDescriptor;
    if (full && !makeRoom()) {
        KxLoggerLite::writeWarning("cloud", "Server::accept: a client past the limit was turned away");
        refuse(descriptor, tooManyClients());
        ::close(descriptor);
        return;
    }
    // A client past the descriptors takes the one that the client dropped for it held, so that the reserve stays.
    if (descriptor > m_highestClientDescriptor) {
        const int lower = ::fcntl(int(descriptor), F_DUPFD_CLOEXEC, 0);
        ::close(int(descriptor));
        if (lower < 0)
            return;
        descriptor = lower;
    }
    auto* socket = new QLocalSocket;
    if (!socket->setSocketDescriptor(descriptor)) {
        KxLoggerLite::writeWarning("cloud", "Server::accept: " + socket->errorString());
        delete socket;
        ::close(descriptor);
        return;
    }
    auto* client = new Connection(socket, this);
    client->setBudget(&m_unfinishedFrames);
    client->setOutgoingLimit(kOutgoingLimit);
    connect(client, &Connection::received, this, [this, client](const Frame& frame) { handleFrame(client, frame); });
    connect(client, &Connection::closed, this, [this, client] {
        m_clients.removeOne(client);
        client->deleteLater();
        emit clientCountChanged(clientCount());
        partIfAlone();
    });
    m_clients << client;
    client->send(loginFrame(m_login, m_patience.idle));
    emit clientCountChanged(clientCount());
}

void Server::handleFrame(Connection* client, const Frame& frame)
{
    if (m_saidGoodbye)
        return;
    switch (frame.kind) {
    case FrameKind::Call:
        client->countCallTaken();
        emit called(Call(QString::fromStdString(frame.operation.empty() ? frame.method : frame.operation),
                         frame.payload, answerTo(client, frame.callId), client->caller(),
                         framingTo(client, frame.callId)));
        break;
    case FrameKind::Ping:
        client->send(makeFrame(FrameKind::Ping));
        break;
    default:
        client->abort();
    }
}

void Server::pushPayload(const QByteArray& name, std::string payload)
{
    Frame frame = makeFrame(FrameKind::Push, std::move(payload));
    frame.method = name.toStdString();
    broadcast(frame);
}

void Server::broadcast(const Frame& frame)
{
    for (Connection* client : std::as_const(m_clients))
        client->send(frame);
}

bool serviceAnswers(std::chrono::milliseconds patience)
{
    const QDeadlineTimer deadline(patience);
    QLocalSocket socket;
    socket.connectToServer(os::paths::runtimeFile(kServiceName));
    QByteArray received;
    while (socket.waitForReadyRead(deadline.remainingTime())) {
        received += socket.readAll();
        int offset = 0;
        Frame frame;
        switch (readFrame(received, offset, frame)) {
        case FrameRead::Whole:
            return frame.kind == FrameKind::Login || frame.kind == FrameKind::Refused;
        case FrameRead::Malformed:
            return false;
        case FrameRead::Incomplete:
            break;
        }
    }
    return false;
}

} // namespace cloud
