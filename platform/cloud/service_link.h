#pragma once

#include <QDeadlineTimer>
#include <QPointer>
#include <QTimer>

namespace narv::wire {
class Frame;
}

namespace cloud {

class Connection;

/// Keeps a connection to the cloud service: starts the service when none runs, and again, with back-off, when it dies.
class ServiceLink : public QObject
{
    Q_OBJECT

public:
    explicit ServiceLink(QObject* parent = nullptr);

    /// Starts the service now unless it runs, so that it gets ready while the rest of the program starts. A link
    /// that finds it still starting then waits for it instead of starting another.
    static void startServiceUnlessRunning();

    /// Begins to connect, from the event loop, unless the link is up or under way.
    void open();
    /// False when the frame could not be sent.
    bool send(const narv::wire::Frame& frame);
    /// Asks a quiet service for a sign of life.
    void ping();
    /// Gives up the present connection as lost.
    void drop();

signals:
    void received(const narv::wire::Frame& frame);
    /// After an expected end the link rests until open(); otherwise it is already trying again.
    void closed(bool expected);
    /// The service's program is missing or cannot run.
    void startFailed();

private:
    void tryToConnect();
    void startService();
    void handleFrame(const narv::wire::Frame& frame);
    void handleClosed();

    QPointer<Connection> m_connection;
    QTimer m_retry;
    /// Runs from the last frame sent.
    QTimer m_keepAlive;
    QDeadlineTimer m_nextStart;
    /// Until then, a lost connection counts as part of a crash loop.
    QDeadlineTimer m_probation;
    std::chrono::milliseconds m_backOff{0};
    bool m_saidGoodbye = false;
    /// The service turned this connection away, and is asked again after a while.
    bool m_refused = false;
};

} // namespace cloud
