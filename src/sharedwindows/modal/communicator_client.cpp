#include "sharedwindows/modal/communicator_client.h"

#include "core/helpers/windows.h"
#include "sharedwindows/identification.h"
#include "sharedwindows/modal/msg_handler_client.h"

#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>

using modal::Message;
using namespace std::chrono_literals;

namespace {

constexpr auto kFocusDelay = 100ms;

} // namespace

KWindowCommunicatorClient::KWindowCommunicatorClient()
    : KWindowCommunicator("Client")
{
}

void KWindowCommunicatorClient::startClient(QWidget& dialog, const QString& socketName,
                                            std::chrono::milliseconds timeout, std::function<QString()> result)
{
    m_dialog = &dialog;
    m_clientWId = nativeWindowId(dialog);
    m_result = std::move(result);

    dialog.installEventFilter(this);
    connect(&dialog, &QObject::destroyed, this, &KWindowCommunicatorClient::clientWindowDestroy, Qt::QueuedConnection);
    // accept(), reject() and Escape close a QDialog without a close event.
    if (auto* finishing = qobject_cast<QDialog*>(&dialog))
        connect(finishing, &QDialog::finished, this, [this] { m_closeRequested = true; });
    // Whatever Qt has yet to tell the window system about the dialog, such as its owner when it was shown, must not
    // arrive after what the host will tell it once the dialog is announced.
    QGuiApplication::sync();
    startHandler(new MsgHandlerClient(socketName, timeout, m_clientWId));

    log(QString("startClient m_clientWId WId:%1 socketName:%2 timeoutMsec:%3")
            .arg(QString::number(m_clientWId), socketName, QString::number(timeout.count())));
}

void KWindowCommunicatorClient::cancelClientFromOutside()
{
    log("cancelClientFromOutside");
    endLink({});
}

QWidget* KWindowCommunicatorClient::ownWindow() const
{
    return m_dialog;
}

bool KWindowCommunicatorClient::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::WindowActivate:
    case QEvent::MouseButtonRelease:
        sendActivated();
        break;
    case QEvent::Close:
        m_closeRequested = true;
        [[fallthrough]];
    case QEvent::Hide:
        // Runs once the dialog has accepted or refused, yet before it deletes itself.
        QMetaObject::invokeMethod(this, &KWindowCommunicatorClient::clientWindowClose, Qt::QueuedConnection);
        break;
    default:
        break;
    }
    return false;
}

void KWindowCommunicatorClient::handleMsg(const Message& message)
{
    if (message.kind == Message::WIN_CLOSED) {
        log("handleMsg WIN_CLOSED");
        closeClientWidget();
    } else if (message.kind == Message::WIN_ACTIVED && m_raiseOnHostActive) {
        raiseAbove(message.window);
    } else if (message.kind == Message::WIN_ACTIVED) {
        log("handleMsg WIN_ACTIVED to Close");
        closeClientWidget();
    }
}

void KWindowCommunicatorClient::raiseAbove(quint32 mask)
{
    if (!m_dialog)
        return;
    keepAbove(nativeWindowId(*m_dialog), mask);
    m_dialog->raise();
    // At once, the window manager would still be handing the focus to the mask.
    QTimer::singleShot(kFocusDelay, this, &KWindowCommunicatorClient::delaySetFocus);
}

void KWindowCommunicatorClient::delaySetFocus()
{
    if (!isEnding())
        narvbox::NarvBoxHelper::forceForegroundWindow(m_dialog);
}

void KWindowCommunicatorClient::closeClientWidget()
{
    endLink({});
    if (auto* dialog = qobject_cast<QDialog*>(m_dialog))
        dialog->done(QDialog::Rejected);
    else if (m_dialog)
        m_dialog->close();
}

void KWindowCommunicatorClient::clientWindowClose()
{
    if (isEnding() || !m_closeRequested || (m_dialog && m_dialog->isVisible()))
        return;
    notifyServerAndSafeCloseClient(m_result ? m_result() : QString());
}

/// The host learns of it from the lost connection.
void KWindowCommunicatorClient::clientWindowDestroy()
{
    if (endLink({}))
        log("clientWindowDestro");
}

void KWindowCommunicatorClient::onLinkLost()
{
    if (endLink({}))
        log("onTimeoutExitClient");
}

void KWindowCommunicatorClient::onWindowGone()
{
    notifyServerAndSafeCloseClient({});
}

void KWindowCommunicatorClient::notifyServerAndSafeCloseClient(const QString& result)
{
    log("notifyServerAndSafeCloseClient " + result);
    endLink(Message{Message::WIN_CLOSED, m_clientWId, result});
}
