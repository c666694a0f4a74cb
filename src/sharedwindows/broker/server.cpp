/*
 * Lets one process at a time serve a given name, and keeps the registry of the clients connected
 * to it. startListening() settles on a serial under the election lock, then claims that serial's
 * ownership lock and listens; a process that loses still learns the name and can connect to it.
 * Arriving data goes to readMsgs(), and a lost connection emits sigClientLost, on which the
 * registry drops that client. The registry holds plain socket pointers, so this must happen before
 * the socket is deleted.
 */
#include "sharedwindows/broker/server.h"

#include "platform/os/named_lock.h"
#include "platform/os/paths.h"
#include "sharedwindows/logger.h"
#include "sharedwindows/settings.h"

#include <QLocalSocket>

#include <algorithm>

using KSharedWindowsDef::KSharedWindowUserProperty;
using namespace std::chrono_literals;

namespace {

const char kServerName[] = "__#_KNARV_SHARE_WINDOWS_SERVER_KEY_%1_#__";
const char kOwnershipLock[] = "__#_KNARV_SHARE_WINDOWS_SERVER_SHARE_MEMORY_KEY_%1_#__";
const char kElectionLock[] = "__#_KNARV_SHARE_WINDOWS_SERVER_SYSTEM_SEMAPHORE_KEY_#__";

constexpr int kSerialCount = 5;
// Negative, unlike the serials counted through here, so that a test for m_serial < 0 recognises
// it. chooseServerKey() does not leave this state again.
constexpr int kGivenUp = -1;
constexpr auto kElectionPatience = 1s;

bool isConnected(const QLocalSocket* socket)
{
    return socket && socket->state() == QLocalSocket::ConnectedState;
}

} // namespace

KSharedWindowsServerBase::KSharedWindowsServerBase(int callFrom, QObject* parent)
    : KSharedWindowsObjectBase(callFrom, parent)
{
    connect(&m_localServer, &QLocalServer::newConnection, this, &KSharedWindowsServerBase::onNewConnection);
}

KSharedWindowsServerBase::~KSharedWindowsServerBase()
{
    // The sockets are children of m_localServer and go with it after this body. Their disconnected
    // signal could otherwise still run the handlers from onNewConnection() on a partly destroyed
    // object.
    for (QLocalSocket* client : m_localServer.findChildren<QLocalSocket*>())
        client->disconnect(this);
}

bool KSharedWindowsServerBase::startListening(bool advanceSerial, QString& serverName)
{
    // Under this lock, whoever loses finds the winner already listening. It is not waited for without end, since its
    // holder may be stopped; the ownership lock alone still keeps a name to one server.
    os::NamedLock election(kElectionLock);
    election.acquire(kElectionPatience);

    const int previousSerial = m_serial;
    chooseServerKey(advanceSerial);
    if (m_serial != previousSerial)
        stopListening();
    if (m_serial < 0) {
        serverName.clear();
        return false;
    }
    serverName = QString(kServerName).arg(m_serial);
    // A server that already listens under an unchanged serial keeps its claim. After a change it
    // has just been stopped, so the new name is claimed afresh.
    return m_localServer.isListening() || claimAndListen(serverName);
}

void KSharedWindowsServerBase::chooseServerKey(bool advanceSerial)
{
    if (m_serial < 0)
        return;
    const int stored = sharedwindows::serverKeySerial();
    // Processes that fail together should move on by one name, not one each. With two at serial 2,
    // the first stores 3; the second then finds 3 instead of its own 2 and adopts it rather than
    // going on to 4.
    const bool anotherHasAdvanced = stored != m_serial;
    if (!advanceSerial || anotherHasAdvanced) {
        // Adopting a serial does not count as an advance. The count is not reset, so one server
        // object advances five times at most and gives up at the sixth attempt.
        m_serial = stored;
    } else if (m_advanceCount++ < kSerialCount) {
        // Goes round within 0 to 4: 4 is followed by 0, and a stored 7 counts as 2 and gives 3.
        m_serial = (stored % kSerialCount + 1) % kSerialCount;
        sharedwindows::setServerKeySerial(m_serial);
    } else {
        m_serial = kGivenUp;
    }
}

bool KSharedWindowsServerBase::claimAndListen(const QString& serverName)
{
    auto ownership = std::make_unique<os::NamedLock>(QString(kOwnershipLock).arg(m_serial));
    // Kept in a local until listening has succeeded, so that a failed attempt gives the lock up on
    // return.
    if (ownership->tryAcquire() != os::NamedLock::Result::Acquired)
        return false;
    KSharedWindowsLogger::info("KSharedWindowsServerBase::startListening", "try listening, serverKey: " + serverName);

    // With the lock in hand, a socket file can only be what an ended process left behind.
    const QString path = os::paths::runtimeFile(serverName);
    QLocalServer::removeServer(path);
    if (!m_localServer.listen(path))
        return false;
    m_ownership = std::move(ownership);
    return true;
}

void KSharedWindowsServerBase::stopListening()
{
    // Closing comes before the release. The other way round, close() could remove the socket file
    // that the lock's next holder has just created at the same path.
    m_localServer.close();
    m_ownership.reset();
    // Their loss makes the clients look the name up again.
    for (QLocalSocket* client : m_localServer.findChildren<QLocalSocket*>())
        client->abort();
}

void KSharedWindowsServerBase::onNewConnection()
{
    KSharedWindowsLogger::info("KSharedWindowsServerBase::onNewConnection");
    // Takes all that are waiting; a later signal for a connection already taken finds null and
    // ends at once.
    while (QLocalSocket* client = m_localServer.nextPendingConnection()) {
        connect(client, &QLocalSocket::readyRead, this, [this, client] { readMsgs(client); });
        connect(client, &QLocalSocket::disconnected, this, [this, client] {
            KSharedWindowsLogger::info("KSharedWindowsServerBase::onClientDisconnected");
            // The registry lets go of the pointer first. Deletion is deferred because this code
            // runs inside a signal of the very socket.
            emit sigClientLost(client);
            failTasksSentOn(client);
            client->deleteLater();
        });
        connect(client, &QLocalSocket::errorOccurred, this, [](int error) {
            KSharedWindowsLogger::debug("KSharedWindowsServerBase::onClientError", QString("error: %1").arg(error));
        });
        connect(client, &QLocalSocket::stateChanged, this, [](int state) {
            KSharedWindowsLogger::debug("KSharedWindowsServerBase::onClientStateChanged",
                                        QString("state: %1").arg(state));
        });
    }
}

KSharedWindowsServer::KSharedWindowsServer(int callFrom, QObject* parent)
    : KSharedWindowsServerBase(callFrom, parent)
{
    connect(this, &KSharedWindowsServerBase::sigClientLost, this, &KSharedWindowsServer::forget);
}

bool KSharedWindowsServer::setUserProperty(QLocalSocket* client, const KSharedWindowUserProperty& property)
{
    // A socket that has already disconnected gets no further forget(), so an entry made now would
    // outlive it.
    if (!isConnected(client) || !property.isValid())
        return false;
    // Registering again replaces the property but keeps the client's place in the order.
    if (!m_users.contains(client))
        m_users << client;
    m_properties.insert(client, property);
    return true;
}

KSharedWindowUserProperty KSharedWindowsServer::userProperty(QLocalSocket* client) const
{
    return m_properties.value(client);
}

bool KSharedWindowsServer::addWindow(QLocalSocket* owner, const KSharedWindowIdentification& window)
{
    if (!isConnected(owner) || !window.isValid())
        return false;
    // One entry for each client and type: a repeat leaves the first entry as it is and still
    // succeeds, while another client may enter the same type.
    if (!ownersOf(window).contains(owner))
        m_windows.push_back({owner, window});
    return true;
}

bool KSharedWindowsServer::removeWindow(QLocalSocket* owner, const KSharedWindowIdentification& window)
{
    return std::erase(m_windows, KSharedWindowRegisteredItem{owner, window}) > 0;
}

QList<QLocalSocket*> KSharedWindowsServer::ownersOf(const KSharedWindowIdentification& window) const
{
    QList<QLocalSocket*> owners;
    for (const KSharedWindowRegisteredItem& item : m_windows) {
        if (item.identification == window)
            owners << item.owner;
    }
    return owners;
}

void KSharedWindowsServer::forget(QLocalSocket* client)
{
    m_users.removeOne(client);
    m_properties.remove(client);
    // Nothing may remain under this pointer, since a later socket could be given the same address
    // and would inherit the entries.
    std::erase_if(m_windows, [client](const KSharedWindowRegisteredItem& item) { return item.owner == client; });
}
