/*
 * Does the socket work that both ends share: it moves the handler to a thread of its own,
 * exchanges lines of text and ends the link. Heartbeats are handled on that thread, while other
 * lines go out through messageReadSig. An end comes from outside through onExit, which may deliver
 * a farewell, or from within through giveUp, which emits timeoutNeedExit; both set m_ending, after
 * which reads and writes do nothing.
 */
#include "sharedwindows/modal/msg_handler.h"

#include "platform/os/paths.h"
#include "sharedwindows/wire/framing.h"

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QThread>

using namespace std::chrono_literals;

namespace {

constexpr auto kFarewellPatience = 10s;

} // namespace

MsgHandler::MsgHandler(const QString& socketName, std::chrono::milliseconds timeout)
    : m_socketName(socketName)
    , m_timeout(timeout)
{
}

void MsgHandler::startOnOwnThread()
{
    auto* thread = new QThread;
    thread->setObjectName("modal link");
    moveToThread(thread);
    connect(thread, &QThread::started, this, &MsgHandler::start);
    // Direct, because the QThread object belongs to the creating thread, and a queued quit would
    // wait until that one is free.
    connect(this, &QObject::destroyed, thread, &QThread::quit, Qt::DirectConnection);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}

QString MsgHandler::socketPath() const
{
    return os::paths::runtimeFile(m_socketName);
}

void MsgHandler::onSendMsg(const QString& text)
{
    for (QLocalSocket* peer : peers())
        write(*peer, text);
}

void MsgHandler::write(QLocalSocket& peer, const QString& text)
{
    if (!m_ending)
        wire::send(peer, wire::Framing::Lines, text);
}

bool MsgHandler::readFrom(QLocalSocket& peer)
{
    if (m_ending)
        return false;
    const QStringList texts = wire::receive(peer, wire::Framing::Lines);
    for (const QString& text : texts) {
        if (const auto counter = modal::heartBeatCounter(text))
            onHeartBeat(peer, *counter);
        else
            emit messageReadSig(text);
    }
    return !texts.isEmpty();
}

void MsgHandler::onExit(const QString& farewell)
{
    if (m_ending)
        return;
    // Must come before finish(), after which write() drops everything. The sockets outlive
    // finish(), as its deleteLater() takes effect only in the event loop, so the loop below can
    // still use them.
    onSendMsg(farewell);
    finish();
    if (farewell.isEmpty())
        return;
    for (QLocalSocket* peer : peers()) {
        const QDeadlineTimer deadline(kFarewellPatience);
        while (peer->bytesToWrite() > 0 && peer->waitForBytesWritten(int(deadline.remainingTime()))) { }
        // The peer hangs up first. Were it to write to a closed socket, it would drop what it has not yet read.
        if (peer->state() == QLocalSocket::ConnectedState)
            peer->waitForDisconnected(int(m_timeout.count()));
    }
}

void MsgHandler::giveUp()
{
    if (m_ending)
        return;
    emit timeoutNeedExit();
    finish();
}

/// Sockets and timers go with the handler.
void MsgHandler::finish()
{
    modal::writeModalLog(QString("%1::finish").arg(metaObject()->className()));
    m_ending = true;
    deleteLater();
}
