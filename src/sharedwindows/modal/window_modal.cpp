#include "sharedwindows/modal/window_modal.h"

#include "sharedwindows/identification.h"
#include "sharedwindows/modal/communicator_client.h"
#include "sharedwindows/modal/communicator_server.h"

using std::chrono::milliseconds;

KWindowModal* KWindowModal::instance()
{
    static KWindowModal facade;
    return &facade;
}

bool KWindowModal::startServer(QWidget* host, QString& socketName, QObject* receiver, const QString& method,
                               int timeoutMs, bool maskAutoActive, bool windowModal)
{
    if (!host)
        return false;
    const quint32 window = nativeWindowId(*host);
    if (const auto previous = m_hostLinks.take(window))
        previous->cancelServerFromOutside({});

    socketName = modal::makeSocketName(window);
    auto* link = new KWindowCommunicatorServer;
    link->setModWidgetAutoActive(maskAutoActive);
    link->startServer(*host, socketName, milliseconds(timeoutMs), receiver, method, windowModal);
    m_hostLinks.insert(window, link);
    return true;
}

bool KWindowModal::startClient(QWidget* dialog, const QString& socketName, std::function<QString()> result,
                               int timeoutMs, bool raiseOnHostActive)
{
    if (!dialog || !modal::isSocketName(socketName))
        return false;
    const quint32 window = nativeWindowId(*dialog);
    if (const auto previous = m_dialogLinks.take(window))
        previous->cancelClientFromOutside();

    auto* link = new KWindowCommunicatorClient;
    link->setRaiseOnHostActive(raiseOnHostActive);
    link->startClient(*dialog, socketName, milliseconds(timeoutMs), std::move(result));
    m_dialogLinks.insert(window, link);
    return true;
}
