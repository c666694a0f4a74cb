#pragma once

#include "sharedwindows/modal/msg_handler.h"

#include <QElapsedTimer>
#include <QHash>

class QLocalServer;
class QTimer;

/// The host end's sockets: accepts the dialogs, answers their heartbeats, and gives up when none comes or none is left.
class MsgHandlerServer : public MsgHandler
{
    Q_OBJECT

public:
    /// \a timeout is the wait for the first dialog.
    MsgHandlerServer(const QString& socketName, std::chrono::milliseconds timeout);

signals:
    void clientConnected();

private:
    void start() override;
    QList<QLocalSocket*> peers() const override;
    void onHeartBeat(QLocalSocket& peer, int counter) override;

    void onNewConnection();
    void onCheckFirstClientConnect();
    void onHeartBeatTimeout();

    QLocalServer* const m_server;
    QTimer* const m_silenceCheck;
    bool m_listening = false;
    bool m_firstConnected = false;
    QHash<QLocalSocket*, QElapsedTimer> m_lastHeard;
};
