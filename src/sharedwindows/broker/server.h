#pragma once

#include "sharedwindows/broker/object_base.h"
#include "sharedwindows/identification.h"

#include <QLocalServer>

#include <memory>

namespace os {
class NamedLock;
}

/// Listens for all of a person's modules, provided that no other server does. The socket's name carries a serial
/// number from the settings, so that all can move on together when one name stops working.
class KSharedWindowsServerBase : public KSharedWindowsObjectBase
{
    Q_OBJECT

public:
    KSharedWindowsServerBase(int callFrom, QObject* parent);
    ~KSharedWindowsServerBase() override;

    /// True when this server is the one that listens. Either way \a serverName becomes the name to connect to, which
    /// is empty once every serial has been tried.
    bool startListening(bool advanceSerial, QString& serverName);

signals:
    void sigClientLost(QLocalSocket* client);

private:
    void chooseServerKey(bool advanceSerial);
    bool claimAndListen(const QString& serverName);
    void stopListening();
    void onNewConnection();

    int m_serial = 0;
    int m_advanceCount = 0;
    /// Held while listening. It must outlast the local server, which removes the socket file as it closes.
    std::unique_ptr<os::NamedLock> m_ownership;
    QLocalServer m_localServer;
};

/// A window, and the client that shows it.
struct KSharedWindowRegisteredItem
{
    QLocalSocket* owner;
    KSharedWindowIdentification identification;

    bool operator==(const KSharedWindowRegisteredItem&) const = default;
};

/// The server with its registry of modules and their windows. A client's entries go with its connection.
class KSharedWindowsServer : public KSharedWindowsServerBase
{
    Q_OBJECT

public:
    KSharedWindowsServer(int callFrom, QObject* parent);

    /// False, and nothing changes, for an invalid property.
    bool setUserProperty(QLocalSocket* client, const KSharedWindowsDef::KSharedWindowUserProperty& property);
    /// Invalid for a client that has registered none.
    KSharedWindowsDef::KSharedWindowUserProperty userProperty(QLocalSocket* client) const;
    /// The clients that have a property, in the order of their first registration.
    QList<QLocalSocket*> users() const { return m_users; }

    /// False for an invalid window.
    bool addWindow(QLocalSocket* owner, const KSharedWindowIdentification& window);
    /// False when the client has no such window.
    bool removeWindow(QLocalSocket* owner, const KSharedWindowIdentification& window);
    /// In the order of registration.
    QList<QLocalSocket*> ownersOf(const KSharedWindowIdentification& window) const;

private:
    void forget(QLocalSocket* client);

    QList<QLocalSocket*> m_users;
    QHash<QLocalSocket*, KSharedWindowsDef::KSharedWindowUserProperty> m_properties;
    std::vector<KSharedWindowRegisteredItem> m_windows;
};
