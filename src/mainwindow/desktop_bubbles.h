#pragma once

#include <QHash>
#include <QMap>
#include <QObject>

namespace os {
class DesktopNotifications;
}

/// Shows the service's bubbles (transfers that end or fail, sync folders that fail, a full drive, new messages) as
/// notices of the desktop, in the process that holds the tray; a click on one opens the tab that tells more of it.
class NarvBoxDesktopBubbles : public QObject
{
    Q_OBJECT

public:
    explicit NarvBoxDesktopBubbles(QObject* parent = nullptr);

    /// The command line that a click on a bubble of \a kind runs; empty for a kind that this program does not show.
    static QString commandOf(const QString& kind);

    /// Tells the person something of this program's own, with no action.
    void tell(const QString& summary, const QString& body);

private:
    void onAction(const QMap<QString, QString>& actions);
    void onActivated(uint id);

    os::DesktopNotifications* m_notifications;
    /// The command line of each notice in sight, by the daemon's id.
    QHash<uint, QString> m_commands;
};
