/*
 * Runs what the two ends of a modal link have in common: it ties a socket handler to the GUI
 * thread, reports activations and ends the link. Text that the handler reads arrives by queued
 * signal, is parsed and goes to handleMsg; outgoing text takes the reverse way. Once endLink has
 * set m_ending, messages still in the queue are dropped and window checks do nothing.
 */
#include "sharedwindows/modal/communicator.h"

#include "platform/os/foreign_window.h"
#include "sharedwindows/identification.h"
#include "sharedwindows/modal/msg_handler.h"

#include <QGuiApplication>
#include <QTimer>

#include <utility>

using modal::Message;
using namespace std::chrono_literals;

namespace {

constexpr auto kWindowCheckPeriod = 10s;

/// On other platforms, Qt's window ids mean nothing to an X server.
bool isOnX11()
{
    return QGuiApplication::platformName() == "xcb";
}

} // namespace

KWindowCommunicator::KWindowCommunicator(const char* logTag)
    : m_logTag(logTag)
{
}

void KWindowCommunicator::startHandler(MsgHandler* handler)
{
    connect(this, &KWindowCommunicator::sendMsg, handler, &MsgHandler::onSendMsg);
    connect(this, &KWindowCommunicator::exitMsgThread, handler, &MsgHandler::onExit);
    connect(handler, &MsgHandler::messageReadSig, this, [this](const QString& text) {
        if (!m_ending)
            handleMsg(Message::fromText(text));
    });
    connect(handler, &MsgHandler::timeoutNeedExit, this, &KWindowCommunicator::onLinkLost);
    // Comes last, so that the connections stand before the handler can emit. They are automatic
    // and pick their kind at each emission, so they queue between the threads although made while
    // the handler is still on this one.
    handler->startOnOwnThread();

    auto* windowCheck = new QTimer(this);
    connect(windowCheck, &QTimer::timeout, this, &KWindowCommunicator::checkWindowExists);
    windowCheck->start(kWindowCheckPeriod);
}

bool KWindowCommunicator::endLink(const std::optional<Message>& farewell)
{
    // Closing, a lost link and a vanished window can all lead here; the first caller's farewell
    // counts.
    if (std::exchange(m_ending, true))
        return false;
    emit exitMsgThread(farewell ? farewell->toText() : QString());
    deleteLater();
    return true;
}

void KWindowCommunicator::sendActivated()
{
    if (!m_ending && ownWindow())
        emit sendMsg(Message{Message::WIN_ACTIVED, nativeWindowId(*ownWindow()), QString()}.toText());
}

void KWindowCommunicator::log(const QString& text) const
{
    modal::writeModalLog(QString("%1::%2").arg(m_logTag, text));
}

void KWindowCommunicator::keepAbove(quint32 dialog, quint32 mask)
{
    if (isOnX11())
        os::setTransientFor(dialog, mask);
}

void KWindowCommunicator::checkWindowExists()
{
    if (m_ending || !ownWindow() || !isOnX11())
        return;
    if (const quint32 window = nativeWindowId(*ownWindow()); os::isWindowGone(window)) {
        log(QString("onCheckModalWidgetExist %1 not a window").arg(window));
        onWindowGone();
    }
}
