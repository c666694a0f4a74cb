#pragma once

#include <QMutex>
#include <QObject>
#include <QProcess>
#include <QStringList>
#include <QThread>

#include <optional>

namespace test {

class NotificationServer;

/// A session bus of the test's own with a notification daemon on it, which notes each notice that it is asked to
/// show. This process and the programs that it starts from now on use that bus. The daemon answers on a thread of its
/// own, so that this process may call it as any other.
class NotificationDaemon
{
public:
    struct Notice
    {
        uint id = 0;
        QString summary;
        QString body;
        QString icon;
        /// Keys and labels, in turn.
        QStringList actions;
    };

    NotificationDaemon();
    ~NotificationDaemon();

    bool isRunning() const;
    QList<Notice> notices() const;
    /// Waits for the first notice whose summary is \a summary; nothing when none comes in time.
    std::optional<Notice> waitForNotice(const QString& summary);
    /// Does what the daemon does when the person clicks the notice, or its button of \a action.
    void invoke(uint id, const QString& action = QStringLiteral("default"));

private:
    friend class NotificationServer;
    void add(const Notice& notice);

    const QByteArray m_formerAddress;
    QProcess m_bus;
    QThread m_thread;
    NotificationServer* m_server = nullptr;
    mutable QMutex m_mutex;
    QList<Notice> m_notices;
};

} // namespace test
