#pragma once

#include "sharedwindows/modal/msg_handler.h"

class QTimer;

/// The dialog end's socket: connects to the host, announces the dialog, and gives up when a heartbeat goes unanswered.
class MsgHandlerClient : public MsgHandler
{
    Q_OBJECT

public:
    /// \a timeout decides how often connecting is tried.
    MsgHandlerClient(const QString& socketName, std::chrono::milliseconds timeout, quint32 dialogWindow);

    /// While still connecting, a farewell waits for the connection.
    void onExit(const QString& farewell) override;

private:
    void start() override;
    QList<QLocalSocket*> peers() const override;
    void onHeartBeat(QLocalSocket& peer, int counter) override;

    void connectToServer();
    void onSocketConnected();
    void sendHeartBeatMsg();
    void onHeartBeatTimeout();

    const quint32 m_clientWId;
    QLocalSocket* const m_socket;
    QTimer* const m_replyTimer;
    QTimer* const m_pauseTimer;
    int m_attemptsLeft;
    int m_heartBeatCounter = 0;
    bool m_connected = false;
    QString m_pendingFarewell;
};
