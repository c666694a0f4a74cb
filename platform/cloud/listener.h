#pragma once

#include <QObject>
#include <QTimer>

class QSocketNotifier;

namespace cloud {

/// The listening end of a local socket, which listens until it is closed. A failed accept is logged and ends nothing.
/// When the process has no descriptor left, the waiting connection is taken with a spare one, so that the receiver of
/// shed() can tell it why, and is closed at once.
class Listener : public QObject
{
    Q_OBJECT

public:
    explicit Listener(QObject* parent = nullptr);
    ~Listener() override;

    /// Replaces the socket file at \a path, which only this user may connect to.
    bool listen(const QString& path);
    /// Stops taking connections and removes the socket file.
    void close();

signals:
    /// A connected socket, which the receiver takes over.
    void accepted(qintptr descriptor);
    /// A connection that cannot be served; it is closed once the receiver returns.
    void shed(int descriptor);

private:
    void acceptAll();
    /// Accepts the waiting connection with the spare descriptor and sheds it. False when even that failed.
    bool shedOne();

    int m_socket = -1;
    int m_spare = -1;
    QString m_path;
    QSocketNotifier* m_notifier = nullptr;
    /// Listening rests for a moment when no descriptor can be had, instead of spinning.
    QTimer m_rest;
};

} // namespace cloud
