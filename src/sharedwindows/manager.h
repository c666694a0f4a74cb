#pragma once

#include "sharedwindows/api/shared_window_user.h"
#include "sharedwindows/broker/client.h"
#include "sharedwindows/broker/server.h"

#include <QTimer>

/// The centre of one module's shared windows. It keeps the module connected, stands by to become the server, and
/// leads calls between the module's user object, its window handlers and its dialogs. For the GUI thread only.
class KSharedWindowsManager : public QObject
{
    Q_OBJECT

public:
    using WindowType = KSharedWindowType::WindowType;

    /// Made on first use; it lives until the process ends.
    static KSharedWindowsManager* instance(int callFrom);

    /// The handlers of an earlier user object stay.
    void setUserObject(const KSharedWindowUserPointer& user);

    KSharedWindowsHandlerBase* getHandlerByName(const QString& name) const;
    KSharedWindowsHandlerBase* getHandlerByWindowType(WindowType type) const;
    QList<KSharedWindowIdentification> getAllIdentifications() const;

    // For the user object.
    bool showSharedWindow(WindowType type, QWidget* parent, const QMap<QString, QString>& arguments);
    bool getIsExistWindowByType(WindowType type) const;
    void closeSelfWindow(WindowType type);
    void closeAllSelfWindows();
    bool notifyExistWindow(WindowType type, const QMap<QString, QString>& message);

    // For handlers and dialogs.
    bool prepareShowWindow(bool isSelfRequest, WindowType type, const QMap<QString, QString>& arguments,
                           QWidget*& parent, QVariantMap& creationArguments);
    bool registerWindow(const KSharedWindowIdentification& window);
    bool unregisterWindow(const KSharedWindowIdentification& window);
    void notifyWindowMessage(WindowType type, const QMap<QString, QString>& arguments,
                             KSharedWindowsDef::KSharedWindowNotifyMsgType message,
                             const QMap<QString, QString>& result);

private:
    explicit KSharedWindowsManager(int callFrom);

    void findServer(bool advanceSerial);
    bool countFailure(int& count);
    void registerWithServer();

    void onClientConnected();
    void onClientDisconnected();
    void onClientConnectTimeout();
    void onClientShowWindowFailed(QWidget* parent, WindowType type, const QMap<QString, QString>& arguments);

    int m_reconnectCount = 0;
    int m_checkCount = 0;
    QTimer m_connectCheck;
    KSharedWindowsClient m_client;
    KSharedWindowsServer m_server;
    KSharedWindowUserPointer m_user;
    QMap<QString, KSharedWindowsHandlerBase*> m_handlers;
};
