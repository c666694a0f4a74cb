#pragma once

#include "sharedwindows/broker/object_base.h"
#include "sharedwindows/identification.h"

#include <QTimer>

/// A module's connection to the server. It connects when told to; trying again is the manager's business.
class KSharedWindowsClientBase : public KSharedWindowsObjectBase
{
    Q_OBJECT

public:
    KSharedWindowsClientBase(int callFrom, QObject* parent);
    ~KSharedWindowsClientBase() override;

    /// An attempt that is already due keeps its time and takes the new name.
    void connectToServer(std::chrono::milliseconds delay, const QString& serverName);
    void retryConnectToServer();

    bool isConnected() const;
    QLocalSocket* getSocket() const { return m_socket; }

signals:
    void sigConnected();
    /// Not for an attempt that failed.
    void sigDisconnected();

private:
    void onDelayConnectTimeout();
    void onConnected();
    void onDisconnected();
    void onAppAboutToQuit();
    void discardSocket();

    QString m_serverName;
    QTimer m_delayTimer;
    QLocalSocket* m_socket = nullptr;
    bool m_quitting = false;
};

/// The connection with the requests that a module makes over it. Each returns whether it was sent.
class KSharedWindowsClient : public KSharedWindowsClientBase
{
    Q_OBJECT

public:
    KSharedWindowsClient(int callFrom, QObject* parent);

    bool registerUserProperty(const KSharedWindowsDef::KSharedWindowUserProperty& property);
    bool registerExistWindows(const QList<KSharedWindowIdentification>& windows);
    bool unregisterWindowByIdentification(const KSharedWindowIdentification& window);
    /// Until the server has accepted the user property, the latest request of each type is held for a while.
    bool showWindow(KSharedWindowType::WindowType type, QWidget* parent, const QMap<QString, QString>& arguments);

    void onRegisterFinished(bool ok);

signals:
    /// A held request could not be sent.
    void sigShowWindowFailed(QWidget* parent, KSharedWindowType::WindowType type,
                             const QMap<QString, QString>& arguments);

private:
    struct HeldRequest
    {
        QPointer<QWidget> parent;
        QMap<QString, QString> arguments;
        int number = 0;
    };

    void onClientDisconnected();
    void onShowWindowTimeout(KSharedWindowType::WindowType type, int number);

    bool m_registered = false;
    QMap<KSharedWindowType::WindowType, HeldRequest> m_heldRequests;
    int m_lastRequestNumber = 0;
};
