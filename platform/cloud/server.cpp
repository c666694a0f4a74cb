#include "platform/cloud/server.h"

#include "platform/cloud/connection.h"
#include "platform/os/paths.h"
#include "schema/results_types.h"
#include "schema/wire_types.h"

#include <QLocalSocket>
#include <QPointer>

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

Call::Answer answerTo(Connection* client, const std::string& callId)
{
    if (callId.empty())
        return {};
    return [client = QPointer(client), callId](bool ok, const std::string& payload) {
        Frame reply = makeFrame(FrameKind::Reply, payload);
        reply.callId = callId;
        reply.ok = ok;
        if (!client || client->send(reply))
            return;
        reply.ok = false;
        reply.payload = encodeFailure(ResultState::Failed, "The answer is too large.");
        client->send(reply);
    };
}

} // namespace

Server::Server(QObject* parent)
    : QObject(parent)
    , m_lock(kServiceName)
{
    connect(&m_socket, &QLocalServer::newConnection, this, &Server::acceptClients);
}

Server::~Server()
{
    for (Connection* client : std::as_const(m_clients))
        client->flush();
}

os::NamedLock::Result Server::listen()
{
    using Result = os::NamedLock::Result;
    if (const Result claim = m_lock.tryAcquire(); claim != Result::Acquired)
        return claim;

    // Only the holder of the lock gets here, so a socket file can only be that of a service that died.
    const QString path = os::paths::runtimeFile(kServiceName);
    QLocalServer::removeServer(path);
    if (m_socket.listen(path))
        return Result::Acquired;
    m_lock.release();
    return Result::Failed;
}

void Server::setLogin(const KDrelIpcLoginCache& login)
{
    if (std::exchange(m_login, login) != login)
        broadcast(makeFrame(FrameKind::Login, encode(login)));
}

void Server::sayGoodbye()
{
    m_socket.close();
    broadcast(makeFrame(FrameKind::Goodbye));
}

void Server::acceptClients()
{
    while (QLocalSocket* socket = m_socket.nextPendingConnection()) {
        auto* client = new Connection(socket, this);
        connect(client, &Connection::received, this,
                [this, client](const Frame& frame) { handleFrame(client, frame); });
        connect(client, &Connection::closed, this, [this, client] {
            m_clients.removeOne(client);
            client->deleteLater();
            emit clientCountChanged(clientCount());
        });
        m_clients << client;
        client->send(makeFrame(FrameKind::Login, encode(m_login)));
        emit clientCountChanged(clientCount());
    }
}

void Server::handleFrame(Connection* client, const Frame& frame)
{
    switch (frame.kind) {
    case FrameKind::Call:
        emit called(Call(QString::fromStdString(frame.operation.empty() ? frame.method : frame.operation),
                         frame.payload, answerTo(client, frame.callId)));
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

} // namespace cloud
