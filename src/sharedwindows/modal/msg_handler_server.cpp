/*
 * Listens for dialogs and keeps the link up as long as one of them is heard. A clock in
 * m_lastHeard runs for each connection and restarts when a whole line arrives; heartbeats are
 * answered at once. A periodic check drops peers that are disconnected or silent for too long, and
 * the link is given up when none remains, when none comes within the timeout, or when listening
 * failed.
 */
#include "sharedwindows/modal/msg_handler_server.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include <utility>

using modal::writeModalLog;
using namespace std::chrono_literals;

namespace {

constexpr auto kSilenceCheckPeriod = 1s;
constexpr auto kFatalSilence = 5s;

} // namespace

MsgHandlerServer::MsgHandlerServer(const QString& socketName, std::chrono::milliseconds timeout)
    : MsgHandler(socketName, timeout)
    , m_server(new QLocalServer(this))
    , m_silenceCheck(new QTimer(this))
{
    connect(m_server, &QLocalServer::newConnection, this, &MsgHandlerServer::onNewConnection);
    connect(m_silenceCheck, &QTimer::timeout, this, &MsgHandlerServer::onHeartBeatTimeout);
    // At once, so that the name is good by the time it is handed out. Connections wait for the thread.
    m_listening = m_server->listen(socketPath());
}

void MsgHandlerServer::start()
{
    writeModalLog(QString("MsgHandlerServer::start listen %1:%2 timeoutMsec:%3")
                      .arg(m_socketName, QString::number(m_listening), QString::number(m_timeout.count())));
    // A failure to listen is reported from here and not from the constructor, where nothing is
    // connected to timeoutNeedExit yet.
    if (m_listening)
        QTimer::singleShot(m_timeout, this, &MsgHandlerServer::onCheckFirstClientConnect);
    else
        giveUp();
}

QList<QLocalSocket*> MsgHandlerServer::peers() const
{
    return m_lastHeard.keys();
}

void MsgHandlerServer::onHeartBeat(QLocalSocket& peer, int counter)
{
    // Widened first, so that adding 1 to the greatest int doesn't overflow.
    write(peer, modal::makeHeartBeatMsg(qint64(counter) + 1));
}

void MsgHandlerServer::onNewConnection()
{
    while (QLocalSocket* peer = m_server->nextPendingConnection()) {
        m_lastHeard[peer].start();
        connect(peer, &QLocalSocket::readyRead, this, [this, peer] {
            if (readFrom(*peer))
                m_lastHeard[peer].start();
        });
        // The check starts with the first peer; earlier it would find no peers and give up before
        // the timeout.
        if (!std::exchange(m_firstConnected, true)) {
            m_silenceCheck->start(kSilenceCheckPeriod);
            emit clientConnected();
        }
    }
}

void MsgHandlerServer::onCheckFirstClientConnect()
{
    if (m_firstConnected)
        return;
    writeModalLog("MsgHandlerServer::onCheckFirstClientConnect firstConnected:0");
    giveUp();
}

void MsgHandlerServer::onHeartBeatTimeout()
{
    // peers() returns a copy of the keys, so entries can be removed during the loop.
    for (QLocalSocket* peer : peers()) {
        const std::chrono::milliseconds silence(m_lastHeard[peer].elapsed());
        if (peer->state() == QLocalSocket::UnconnectedState || silence >= kFatalSilence) {
            m_lastHeard.remove(peer);
            delete peer;
        }
    }
    if (m_lastHeard.isEmpty()) {
        writeModalLog("Server:heartBeatTimeout");
        giveUp();
    }
}
