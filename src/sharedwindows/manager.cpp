/*
 * Runs a client and a server side by side for each caller number, so that a process can reach the
 * shared server whether it is its own or another's. findServer() tries to listen and then
 * connects; a connection leads to registration, while a loss or a silent timer leads back to
 * findServer(), with the next name once enough attempts have failed. Calls about this process's
 * own windows go to the handler that supports the window type, and questions of policy go to the
 * user object.
 */
#include "sharedwindows/manager.h"

#include "sharedwindows/logger.h"
#include "sharedwindows/settings.h"
#include "sharedwindows/windows/handler_base.h"

using namespace std::chrono_literals;

namespace {

constexpr auto kConnectCheckPeriod = 2000ms;

// The wait grows with the failures: none at count 0, 200 ms for 1 to 5, 500 ms for 6 to 10 and
// 1000 ms from 11 on.
std::chrono::milliseconds reconnectDelay(int reconnectCount)
{
    constexpr std::pair<int, std::chrono::milliseconds> delayUpTo[] = {{0, 0ms}, {5, 200ms}, {10, 500ms}};
    for (const auto& [count, delay] : delayUpTo) {
        if (reconnectCount <= count)
            return delay;
    }
    return 1000ms;
}

} // namespace

KSharedWindowsManager* KSharedWindowsManager::instance(int callFrom)
{
    // Managers live as long as the process, and so does their map: one destroyed at exit would leave them unowned.
    static auto* const managers = new QMap<int, KSharedWindowsManager*>;
    // A number not seen before gets a null entry here, and the reference lets the new manager be
    // stored straight into it.
    KSharedWindowsManager*& manager = (*managers)[callFrom];
    if (!manager)
        manager = new KSharedWindowsManager(callFrom);
    return manager;
}

KSharedWindowsManager::KSharedWindowsManager(int callFrom)
    : m_client(callFrom, this)
    , m_server(callFrom, this)
{
    // The slots are connected before findServer() starts, so that no outcome of the first attempt
    // is missed.
    connect(&m_connectCheck, &QTimer::timeout, this, &KSharedWindowsManager::onClientConnectTimeout);
    connect(&m_client, &KSharedWindowsClient::sigConnected, this, &KSharedWindowsManager::onClientConnected);
    connect(&m_client, &KSharedWindowsClient::sigDisconnected, this, &KSharedWindowsManager::onClientDisconnected);
    connect(&m_client, &KSharedWindowsClient::sigShowWindowFailed, this,
            &KSharedWindowsManager::onClientShowWindowFailed);
    findServer(/*advanceSerial=*/false);
}

/// Becomes the server if there is none, and connects to whichever there is.
void KSharedWindowsManager::findServer(bool advanceSerial)
{
    // Restarting gives each attempt the full period. The timer repeats until onClientConnected()
    // stops it, so silence leads to one attempt after another.
    m_connectCheck.start(kConnectCheckPeriod);
    QString serverName;
    // The result is not needed: the client connects to the name either way, be it served here or
    // elsewhere. The name stays empty only when the server has given up on the serials.
    m_server.startListening(advanceSerial, serverName);
    if (serverName.isEmpty())
        m_client.retryConnectToServer();
    else
        m_client.connectToServer(reconnectDelay(m_reconnectCount), serverName);
}

/// True when the server's name has failed often enough to try the next one.
bool KSharedWindowsManager::countFailure(int& count)
{
    // The old value is compared, so with a limit of 3 the first three failures return false and
    // the fourth returns true.
    if (count++ < sharedwindows::getMaxConnectTimes())
        return false;
    KSharedWindowsLogger::info("KSharedWindowsManager::onClientDisconnected", "try connect times is max");
    // Both counts start over for the next name, including the one that count refers to.
    m_reconnectCount = m_checkCount = 0;
    return true;
}

void KSharedWindowsManager::onClientConnected()
{
    m_reconnectCount = m_checkCount = 0;
    m_connectCheck.stop();
    registerWithServer();
}

void KSharedWindowsManager::onClientDisconnected()
{
    // The connection attempt has had an outcome, so the count of silent periods begins again.
    m_checkCount = 0;
    // The count is raised before findServer() reads it. With a limit above 0, the first loss after
    // a connection therefore waits 200 ms; on reaching the limit the count is back at 0, and the
    // next name is tried without delay.
    findServer(countFailure(m_reconnectCount));
}

void KSharedWindowsManager::onClientConnectTimeout()
{
    // Silent periods have their own count and do not lengthen the reconnect delay.
    findServer(countFailure(m_checkCount));
}

void KSharedWindowsManager::onClientShowWindowFailed(QWidget* parent, WindowType type,
                                                     const QMap<QString, QString>& arguments)
{
    if (m_user)
        m_user->handleWindowShowFailed(parent, type, arguments);
}

void KSharedWindowsManager::registerWithServer()
{
    // The server forgets a client together with its connection, so everything is sent anew after
    // each connect.
    if (m_user)
        m_client.registerUserProperty(m_user->getUserProperty());
    m_client.registerExistWindows(getAllIdentifications());
}

void KSharedWindowsManager::setUserObject(const KSharedWindowUserPointer& user)
{
    m_user = user;
    if (!m_user)
        return;
    // The first handler under a name stays and a later one of that name is not entered. Handlers
    // from an earlier user object remain as well.
    for (KSharedWindowsHandlerBase* handler : m_user->createHandlers(this)) {
        if (handler && !m_handlers.contains(handler->getHandlerName()))
            m_handlers.insert(handler->getHandlerName(), handler);
    }
    // If the connection came first, its registration ran without this user and is made up for
    // here; otherwise onClientConnected() will do it.
    if (m_client.isConnected())
        registerWithServer();
}

KSharedWindowsHandlerBase* KSharedWindowsManager::getHandlerByName(const QString& name) const
{
    return m_handlers.value(name);
}

KSharedWindowsHandlerBase* KSharedWindowsManager::getHandlerByWindowType(WindowType type) const
{
    if (!isSharedWindow(type))
        return nullptr;
    // The first handler found to support the type is taken, so two handlers should not claim the
    // same one.
    for (KSharedWindowsHandlerBase* handler : m_handlers) {
        if (handler->isSupportWindowType(type))
            return handler;
    }
    return nullptr;
}

QList<KSharedWindowIdentification> KSharedWindowsManager::getAllIdentifications() const
{
    QList<KSharedWindowIdentification> windows;
    for (KSharedWindowsHandlerBase* handler : m_handlers)
        windows += handler->getExistWindowIdentifications();
    return windows;
}

bool KSharedWindowsManager::showSharedWindow(WindowType type, QWidget* parent, const QMap<QString, QString>& arguments)
{
    return m_client.showWindow(type, parent, arguments);
}

bool KSharedWindowsManager::getIsExistWindowByType(WindowType type) const
{
    // Only this process's handlers are asked, not the server's registry, so a window shown by
    // another module does not count.
    KSharedWindowsHandlerBase* handler = getHandlerByWindowType(type);
    return handler && handler->isExistWindowByType(type);
}

void KSharedWindowsManager::closeSelfWindow(WindowType type)
{
    if (KSharedWindowsHandlerBase* handler = getHandlerByWindowType(type))
        handler->closeWindowByType(type);
}

void KSharedWindowsManager::closeAllSelfWindows()
{
    // values() gives a copy of the list, so the loop stays sound even if closing a window leads to
    // a change in m_handlers.
    for (KSharedWindowsHandlerBase* handler : m_handlers.values())
        handler->closeAllWindows();
}

bool KSharedWindowsManager::notifyExistWindow(WindowType type, const QMap<QString, QString>& message)
{
    KSharedWindowsHandlerBase* handler = getHandlerByWindowType(type);
    return handler && handler->notifyExistWindow(type, message);
}

bool KSharedWindowsManager::prepareShowWindow(bool isSelfRequest, WindowType type,
                                              const QMap<QString, QString>& arguments, QWidget*& parent,
                                              QVariantMap& creationArguments)
{
    // Without a user object nothing may be shown. The parent and the creation arguments are passed
    // by reference, so the user object can set them for the caller.
    return m_user && m_user->prepareShowWindow(isSelfRequest, type, arguments, parent, creationArguments);
}

bool KSharedWindowsManager::registerWindow(const KSharedWindowIdentification& window)
{
    // The server adds to what it holds, so a list of one leaves the windows registered earlier in
    // place.
    return m_client.registerExistWindows({window});
}

bool KSharedWindowsManager::unregisterWindow(const KSharedWindowIdentification& window)
{
    return m_client.unregisterWindowByIdentification(window);
}

void KSharedWindowsManager::notifyWindowMessage(WindowType type, const QMap<QString, QString>& arguments,
                                                KSharedWindowsDef::KSharedWindowNotifyMsgType message,
                                                const QMap<QString, QString>& result)
{
    if (m_user)
        m_user->notifyWindowMessage(type, arguments, message, result);
}
