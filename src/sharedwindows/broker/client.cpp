#include "sharedwindows/broker/client.h"

#include "platform/os/paths.h"
#include "sharedwindows/broker/activate_task.h"
#include "sharedwindows/broker/registration_tasks.h"
#include "sharedwindows/logger.h"

#include <QCoreApplication>
#include <QLocalSocket>

#include <utility>

using KSharedWindowType::WindowType;
using namespace std::chrono_literals;

namespace {

constexpr auto kHoldTime = 3000ms;

} // namespace

KSharedWindowsClientBase::KSharedWindowsClientBase(int callFrom, QObject* parent)
    : KSharedWindowsObjectBase(callFrom, parent)
{
    m_delayTimer.setSingleShot(true);
    connect(&m_delayTimer, &QTimer::timeout, this, &KSharedWindowsClientBase::onDelayConnectTimeout);
    if (const auto* application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, &KSharedWindowsClientBase::onAppAboutToQuit);
}

KSharedWindowsClientBase::~KSharedWindowsClientBase()
{
    discardSocket();
}

void KSharedWindowsClientBase::connectToServer(std::chrono::milliseconds delay, const QString& serverName)
{
    KSharedWindowsLogger::info("KSharedWindowsClientBase::connectToServer");
    m_serverName = serverName;
    if (!m_delayTimer.isActive())
        m_delayTimer.start(delay);
}

void KSharedWindowsClientBase::retryConnectToServer()
{
    KSharedWindowsLogger::info("KSharedWindowsClientBase::retryConnectToServer");
    connectToServer(0ms, m_serverName);
}

bool KSharedWindowsClientBase::isConnected() const
{
    return m_socket && m_socket->state() == QLocalSocket::ConnectedState;
}

void KSharedWindowsClientBase::onDelayConnectTimeout()
{
    const char* obstacle = m_quitting               ? "localSocket is null"
                           : m_serverName.isEmpty() ? "serverKey is empty"
                           : isConnected()          ? "socket is connected state"
                                                    : nullptr;
    KSharedWindowsLogger::info("KSharedWindowsClientBase::onDelayConnectTimeout", obstacle);
    if (obstacle)
        return;

    discardSocket();
    m_socket = new QLocalSocket(this);
    connect(m_socket, &QLocalSocket::connected, this, &KSharedWindowsClientBase::onConnected);
    connect(m_socket, &QLocalSocket::disconnected, this, &KSharedWindowsClientBase::onDisconnected);
    connect(m_socket, &QLocalSocket::readyRead, this, [this] { readMsgs(m_socket); });
    connect(m_socket, &QLocalSocket::errorOccurred, this, [](int error) {
        KSharedWindowsLogger::debug("KSharedWindowsClientBase::onError", QString("error : %1").arg(error));
    });
    m_socket->connectToServer(os::paths::runtimeFile(m_serverName));
}

void KSharedWindowsClientBase::onConnected()
{
    KSharedWindowsLogger::info("KSharedWindowsClientBase::onConnected");
    emit sigConnected();
}

void KSharedWindowsClientBase::onDisconnected()
{
    KSharedWindowsLogger::info("KSharedWindowsClientBase::onDisconnected");
    failTasksSentOn(m_socket);
    discardSocket();
    emit sigDisconnected();
}

void KSharedWindowsClientBase::onAppAboutToQuit()
{
    m_quitting = true;
    discardSocket();
}

void KSharedWindowsClientBase::discardSocket()
{
    if (QLocalSocket* socket = std::exchange(m_socket, nullptr)) {
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
}

KSharedWindowsClient::KSharedWindowsClient(int callFrom, QObject* parent)
    : KSharedWindowsClientBase(callFrom, parent)
{
    connect(this, &KSharedWindowsClientBase::sigDisconnected, this, &KSharedWindowsClient::onClientDisconnected);
}

bool KSharedWindowsClient::registerUserProperty(const KSharedWindowsDef::KSharedWindowUserProperty& property)
{
    return std::make_shared<KSharedWindowsActionTask_registerUserProperty>(*this)->start(property);
}

bool KSharedWindowsClient::registerExistWindows(const QList<KSharedWindowIdentification>& windows)
{
    return std::make_shared<KSharedWindowsActionTask_registerExistWindows>(*this)->start(windows);
}

bool KSharedWindowsClient::unregisterWindowByIdentification(const KSharedWindowIdentification& window)
{
    return std::make_shared<KSharedWindowsActionTask_unregisterWindowById>(*this)->start(window);
}

bool KSharedWindowsClient::showWindow(WindowType type, QWidget* parent, const QMap<QString, QString>& arguments)
{
    if (m_registered)
        return std::make_shared<KSharedWindowsActionTask_activeWindowById>(*this)->start(type, parent, arguments);

    const int number = ++m_lastRequestNumber;
    m_heldRequests.insert(type, {parent, arguments, number});
    QTimer::singleShot(kHoldTime, Qt::PreciseTimer, this, [this, type, number] { onShowWindowTimeout(type, number); });
    return false;
}

void KSharedWindowsClient::onRegisterFinished(bool ok)
{
    if (!ok || !isConnected())
        return;
    m_registered = true;
    while (m_registered && !m_heldRequests.isEmpty()) {
        const WindowType type = m_heldRequests.firstKey();
        const HeldRequest request = m_heldRequests.take(type);
        if (!showWindow(type, request.parent, request.arguments))
            emit sigShowWindowFailed(request.parent, type, request.arguments);
    }
}

void KSharedWindowsClient::onShowWindowTimeout(WindowType type, int number)
{
    if (m_heldRequests.value(type).number != number)
        return;
    const HeldRequest request = m_heldRequests.take(type);
    emit sigShowWindowFailed(request.parent, type, request.arguments);
}

void KSharedWindowsClient::onClientDisconnected()
{
    m_registered = false;
    m_heldRequests.clear();
}
