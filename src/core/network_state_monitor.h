#pragma once

#include <QObject>

/// Tells whether the cloud service is offline: it says so itself, or it is lost.
class KNetworkStateMonitor : public QObject
{
    Q_OBJECT

public:
    static KNetworkStateMonitor* instance();

    bool isOnline() const { return m_online; }
    /// Somebody is signed in, but the service is offline.
    bool isLoginOffline() const { return m_loggedIn && !m_online; }
    /// Looks again; true when the online state changed.
    bool refresh();

public slots:
    void onLoginStatusChanged() { refresh(); }

signals:
    /// The online state changed, in either direction.
    void drelOffline();

private:
    KNetworkStateMonitor() { refresh(); }

    bool m_online = true;
    bool m_loggedIn = false;
};
