/*
 * Connects a dialog to its host and watches that the host still answers. start() leads to a
 * limited number of attempts; once connected, the dialog's window id goes out, followed by the
 * first heartbeat. From there two timers alternate: a reply stops the one that waits for it and
 * starts the pause, and the end of the pause sends the next beat. A reply that doesn't come in
 * time ends the link.
 */
#include "sharedwindows/modal/msg_handler_client.h"

#include <QLocalSocket>
#include <QTimer>

using modal::Message;
using modal::writeModalLog;
using namespace std::chrono_literals;

namespace {

/// Both the wait for one attempt and the pause before the next.
constexpr auto kAttemptTime = 500ms;
constexpr auto kHeartBeatPause = 1000ms;
// Together with the pause this keeps a living dialog end from being silent for much over 4 s,
// which is less than the 5 s the host end allows.
constexpr auto kReplyPatience = 3000ms;

} // namespace

// A timeout of 2000 ms gives 2000 / 500 + 1 = 5 attempts, and one of 300 ms still gives one.
// Socket and timers are children, so they move to the handler's thread with it.
MsgHandlerClient::MsgHandlerClient(const QString& socketName, std::chrono::milliseconds timeout, quint32 dialogWindow)
    : MsgHandler(socketName, timeout)
    , m_clientWId(dialogWindow)
    , m_socket(new QLocalSocket(this))
    , m_replyTimer(new QTimer(this))
    , m_pauseTimer(new QTimer(this))
    , m_attemptsLeft(int(timeout / kAttemptTime) + 1)
{
    m_replyTimer->setSingleShot(true);
    m_pauseTimer->setSingleShot(true);
    connect(m_replyTimer, &QTimer::timeout, this, &MsgHandlerClient::onHeartBeatTimeout);
    connect(m_pauseTimer, &QTimer::timeout, this, &MsgHandlerClient::sendHeartBeatMsg);
    connect(m_socket, &QLocalSocket::readyRead, this, [this] { readFrom(*m_socket); });
}

void MsgHandlerClient::start()
{
    writeModalLog(QString("MsgHandlerClient::start timeoutMsec:%1, calc connect times %2")
                      .arg(m_timeout.count())
                      .arg(m_attemptsLeft));
    connectToServer();
}

QList<QLocalSocket*> MsgHandlerClient::peers() const
{
    return {m_socket};
}

void MsgHandlerClient::connectToServer()
{
    if (isEnding())
        return;
    const auto log = [this](const QString& outcome) {
        writeModalLog(QString("MsgHandlerClient::connectToServer connectToServer %1 %2").arg(m_socketName, outcome));
    };
    log(QString("in %1").arg(m_attemptsLeft--));

    m_socket->connectToServer(socketPath());
    if (m_socket->waitForConnected(int(kAttemptTime.count()))) {
        log("success");
        onSocketConnected();
        return;
    }
    const QLocalSocket::LocalSocketError error = m_socket->error();
    log(QString("error:%1").arg(error));
    const bool mayListenLater = error != QLocalSocket::PeerClosedError && error != QLocalSocket::SocketTimeoutError;
    if (mayListenLater && m_attemptsLeft > 0) {
        // Goes through the event loop, so that an onExit() can get in between two attempts.
        QTimer::singleShot(kAttemptTime, this, &MsgHandlerClient::connectToServer);
    } else {
        log("failed");
        giveUp();
    }
}

void MsgHandlerClient::onSocketConnected()
{
    // Set first, or onExit() would store the farewell once more instead of sending it.
    m_connected = true;
    if (!m_pendingFarewell.isEmpty()) {
        onExit(m_pendingFarewell);
        return;
    }
    write(*m_socket, Message{Message::CONN_INIT, m_clientWId}.toText());
    sendHeartBeatMsg();
}

void MsgHandlerClient::onExit(const QString& farewell)
{
    if (m_connected || farewell.isEmpty())
        MsgHandler::onExit(farewell);
    else
        m_pendingFarewell = farewell;
}

void MsgHandlerClient::sendHeartBeatMsg()
{
    write(*m_socket, modal::makeHeartBeatMsg(m_heartBeatCounter++));
    m_replyTimer->start(kReplyPatience);
}

void MsgHandlerClient::onHeartBeat(QLocalSocket&, int)
{
    m_replyTimer->stop();
    m_pauseTimer->start(kHeartBeatPause);
}

void MsgHandlerClient::onHeartBeatTimeout()
{
    writeModalLog("MsgHandlerClient:heartBeatTimeout");
    giveUp();
}
