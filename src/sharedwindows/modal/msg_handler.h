#pragma once

#include "sharedwindows/modal/protocol.h"

#include <QObject>

#include <chrono>

class QLocalSocket;

/// The socket work of one end of a modal link. It has a thread to itself, so that the heartbeat goes on while the GUI
/// thread is busy. It ends once, and then deletes itself.
class MsgHandler : public QObject
{
    Q_OBJECT

public:
    /// Call it once; from then on only queued calls may reach the handler.
    void startOnOwnThread();

public slots:
    /// Sends to every peer.
    void onSendMsg(const QString& text);
    /// Ends after a last message, or without one when \a farewell is empty.
    virtual void onExit(const QString& farewell);

signals:
    /// Never a heartbeat.
    void messageReadSig(const QString& text);
    /// The handler has ended by itself: the link never came about, or is lost.
    void timeoutNeedExit();

protected:
    MsgHandler(const QString& socketName, std::chrono::milliseconds timeout);

    virtual void start() = 0;
    virtual QList<QLocalSocket*> peers() const = 0;
    virtual void onHeartBeat(QLocalSocket& peer, int counter) = 0;

    bool isEnding() const { return m_ending; }
    QString socketPath() const;
    void write(QLocalSocket& peer, const QString& text);
    /// True when a whole line had arrived.
    bool readFrom(QLocalSocket& peer);
    void giveUp();

    const QString m_socketName;
    const std::chrono::milliseconds m_timeout;

private:
    void finish();

    bool m_ending = false;
};
