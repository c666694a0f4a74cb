/*
 * Masks the host window while dialogs are open for it, and hands the outcome to the receiver.
 * startServer listens and normally shows the mask at once; dialogs then announce themselves with
 * CONN_INIT and are kept above the mask until their closing messages empty m_dialogs. An emptied
 * list, a lost link, a vanished mask and an outside cancel all meet in end(), where endLink lets
 * only the first through, so that one result is delivered.
 */
#include "sharedwindows/modal/communicator_server.h"

#include "sharedwindows/identification.h"
#include "sharedwindows/modal/mask.h"
#include "sharedwindows/modal/msg_handler_server.h"

#include <QGuiApplication>

using modal::Message;

KWindowCommunicatorServer::KWindowCommunicatorServer()
    : KWindowCommunicator("Server")
{
}

void KWindowCommunicatorServer::startServer(QWidget& host, const QString& socketName, std::chrono::milliseconds timeout,
                                            QObject* receiver, const QString& method, bool windowModal)
{
    m_host = &host;
    m_receiver = receiver;
    m_method = method;
    m_windowModal = windowModal;

    auto* handler = new MsgHandlerServer(socketName, timeout);
    connect(handler, &MsgHandlerServer::clientConnected, this, &KWindowCommunicatorServer::onClientConnected);
    startHandler(handler);
    if (!host.property("showModelAfterClientConnect").toBool())
        ensureModalWidget();

    log(QString("startServer parentWId:%1 WId:%2 socketName:%3 timeoutMsec:%4 waitLoop:0")
            .arg(QString::number(nativeWindowId(host)), QString::number(m_maskWId), socketName,
                 QString::number(timeout.count())));
}

void KWindowCommunicatorServer::cancelServerFromOutside(const QString& result)
{
    log("cancelServerFromOutside");
    end(result);
}

QWidget* KWindowCommunicatorServer::ownWindow() const
{
    return m_mask;
}

void KWindowCommunicatorServer::ensureModalWidget()
{
    // m_maskWId keeps its value after the mask is gone, so a mask is made once at most and a later
    // connection can't bring it back.
    if (isEnding() || m_maskWId != 0)
        return;
    if (!m_host) {
        cancelServerFromOutside({});
        return;
    }
    m_mask = new KModWidget(m_host, m_windowModal);
    m_maskWId = nativeWindowId(*m_mask);
    connect(m_mask, &KModWidget::modWidgetActive, this, &KWindowCommunicatorServer::sendActivated);
    // Queued, since the mask may be going with a host, and a receiver, that is half destroyed.
    connect(m_mask, &QObject::destroyed, this, &KWindowCommunicatorServer::onWindowGone, Qt::QueuedConnection);
    m_mask->show();
    // The dialog is soon told to stay above the mask, which the window system must know of by then.
    QGuiApplication::sync();
    log("ensureModalWidget modalWidget->show");
}

void KWindowCommunicatorServer::onClientConnected()
{
    ensureModalWidget();
    // Set only now, so that moving the host pulls no activation to the mask before a dialog is
    // there.
    if (m_mask)
        m_mask->setAutoActive(m_maskAutoActive);
}

void KWindowCommunicatorServer::handleMsg(const Message& message)
{
    const auto logAs = [&](const char* name) {
        log(QString("handleMsg %1 client:%2").arg(name, QString::number(message.window)));
    };
    switch (message.kind) {
    case Message::CONN_INIT:
        logAs("CONN_INIT");
        // Two dialogs may overlap: after A and B announce themselves the list is [A, B]; A's close
        // leaves [B] and the link goes on, while B's close empties it and B's result is delivered.
        m_dialogs << message.window;
        keepAboveMask(message.window);
        break;
    case Message::WIN_ACTIVED:
        keepAboveMask(message.window);
        break;
    case Message::WIN_CLOSED:
        logAs("WIN_CLOSED");
        onClientClosed(message.window, message.result.value_or(QString()));
        break;
    case Message::WIN_DESTROYED:
        logAs("WIN_DESTROYED");
        onClientClosed(message.window, {});
        break;
    case Message::None:
        break;
    }
}

/// Repeated on every activation, because Qt resets a window's owner whenever it shows it.
void KWindowCommunicatorServer::keepAboveMask(quint32 dialog)
{
    if (!m_mask)
        return;
    // Asked afresh, since Qt may have given the mask another native window after m_maskWId was
    // stored.
    const quint32 mask = nativeWindowId(*m_mask);
    keepAbove(dialog, mask);
    if (modal::isModalWindowLogEnabled())
        log(QString("activeWidget %1 follow %2").arg(mask).arg(dialog));
}

void KWindowCommunicatorServer::onClientClosed(quint32 dialog, const QString& result)
{
    m_lastResult = result;
    m_dialogs.removeOne(dialog);
    if (m_dialogs.isEmpty())
        end(result);
}

void KWindowCommunicatorServer::onLinkLost()
{
    log("onTimeoutExitServer");
    // Empty, unless one dialog gave its result while another, which it replaced, vanished without a word.
    end(m_lastResult);
}

void KWindowCommunicatorServer::onWindowGone()
{
    // Reached when the mask closes on Escape or with its host, as closing deletes it. The farewell
    // makes the dialogs close too.
    end({}, Message{Message::WIN_CLOSED, m_maskWId});
}

void KWindowCommunicatorServer::end(const QString& result, const std::optional<Message>& farewell)
{
    if (!endLink(farewell))
        return;
    log("notifyClientAndSafeCloseServer");
    // Closing destroys the mask, which may lead to onWindowGone again; that call finds the link
    // ended and does nothing.
    if (m_mask)
        m_mask->close();
    if (m_receiver && !m_method.isEmpty())
        QMetaObject::invokeMethod(m_receiver, m_method.toLatin1(), Qt::QueuedConnection, Q_ARG(QString, result));
}
