/*
 * Runs a private session bus and serves the notification interface on it from an object on a
 * second thread. Calls from the bus arrive on that thread and store notices through add(), while
 * the test reads copies of the list, both under one mutex. Clicks go the other way, as calls
 * queued to the server's thread. The constructor returns only after the server has tried to
 * register; the destructor ends the thread before the bus.
 */
#include "support/desktop/notification_daemon.h"

#include "support/base/runner.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QVariantMap>

namespace test {

/// The daemon's side of the bus, on the daemon's thread.
class NotificationServer : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    NotificationServer(NotificationDaemon& daemon, const QString& address)
        : m_daemon(daemon)
        , m_address(address)
    {
    }

    // Written by start() while the daemon's constructor waits for it, so it can be read later
    // without a lock.
    bool registered = false;

public slots:
    void start()
    {
        QDBusConnection bus = QDBusConnection::connectToBus(m_address, "test-notification-daemon");
        // The object comes before the name, so that a client that sees the name also finds the
        // object.
        registered = bus.registerObject("/org/freedesktop/Notifications", this,
                                        QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals)
                     && bus.registerService("org.freedesktop.Notifications");
    }

    QStringList GetCapabilities() { return {"actions", "body"}; }

    // The parameter types make up the D-Bus signature: with another type here, the calls of
    // clients would no longer match.
    uint Notify(const QString&, uint replaces, const QString& icon, const QString& summary, const QString& body,
                const QStringList& actions, const QVariantMap&, int)
    {
        // Two new notices get 1 and 2; one that replaces 1 keeps 1, is added to the list as a
        // further entry, and leaves the counter at 2.
        const uint id = replaces != 0 ? replaces : ++m_lastId;
        m_daemon.add({id, summary, body, icon, actions});
        return id;
    }

    // Reason 3 stands for a close that a client asked for, 2 for one by the person.
    void CloseNotification(uint id) { emit NotificationClosed(id, 3); }

    QString GetServerInformation(QString& vendor, QString& version, QString& specVersion)
    {
        vendor = "test";
        version = "1";
        specVersion = "1.2";
        return "test";
    }

    void invoke(uint id, const QString& action)
    {
        // The action goes first, as a client may forget the notice once it hears that it closed.
        emit ActionInvoked(id, action);
        // Closed by the click, as daemons do.
        emit NotificationClosed(id, 2);
    }

signals:
    void ActionInvoked(uint id, const QString& action);
    void NotificationClosed(uint id, uint reason);

private:
    NotificationDaemon& m_daemon;
    const QString m_address;
    uint m_lastId = 0;
};

NotificationDaemon::NotificationDaemon()
    : m_formerAddress(qgetenv("DBUS_SESSION_BUS_ADDRESS"))
{
    // Without forking, the bus stays the child that terminate() reaches. It prints its address to
    // standard output, which the wait below reads.
    m_bus.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
    if (!m_bus.waitForStarted() || !waitFor([&] { return m_bus.canReadLine(); }, 10000))
        return;
    const QByteArray address = m_bus.readLine().trimmed();
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);

    // It has no parent, since an object with one cannot move to another thread.
    m_server = new NotificationServer(*this, QString::fromUtf8(address));
    m_server->moveToThread(&m_thread);
    QObject::connect(&m_thread, &QThread::finished, m_server, &QObject::deleteLater);
    m_thread.start();
    // Blocks until start() is done, which needs the thread to be running already.
    QMetaObject::invokeMethod(m_server, &NotificationServer::start, Qt::BlockingQueuedConnection);
}

NotificationDaemon::~NotificationDaemon()
{
    m_thread.quit();
    // From here on add() can no longer be called, so the members it uses may go.
    m_thread.wait();
    m_bus.terminate();
    m_bus.waitForFinished();
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_formerAddress);
}

bool NotificationDaemon::isRunning() const
{
    return m_server && m_server->registered;
}

QList<NotificationDaemon::Notice> NotificationDaemon::notices() const
{
    QMutexLocker lock(&m_mutex);
    return m_notices;
}

// Each poll goes through the whole list, so a notice that came before the call counts too.
std::optional<NotificationDaemon::Notice> NotificationDaemon::waitForNotice(const QString& summary)
{
    std::optional<Notice> found;
    (void)waitFor([&] {
        for (const Notice& notice : notices()) {
            if (notice.summary == summary)
                found = notice;
        }
        return found.has_value();
    });
    return found;
}

void NotificationDaemon::invoke(uint id, const QString& action)
{
    // Runs on the server's thread, so this may return before the signals are sent.
    QMetaObject::invokeMethod(m_server, [server = m_server, id, action] { server->invoke(id, action); });
}

void NotificationDaemon::add(const Notice& notice)
{
    QMutexLocker lock(&m_mutex);
    m_notices << notice;
}

} // namespace test

#include "notification_daemon.moc"
