#pragma once

#include <QDBusConnection>
#include <QHash>
#include <QObject>
#include <QSet>

#include <QStringList>
#include <optional>

namespace os {

/// One notice for the desktop's notification daemon.
struct DesktopNotice
{
    QString summary;
    /// Plain text: the daemon may read markup, so the text is escaped before it goes.
    QString body;
    /// A name of the icon theme.
    QString icon;
    /// The action of a click on the notice itself, and the label of its button.
    QString actionLabel;
    /// A notice with the same tag replaces the earlier one that is still in sight.
    QString tag;
};

/// Shows notices through org.freedesktop.Notifications on the session bus, and tells which of them the person
/// acted on. Without a bus or a daemon nothing is shown, and notify() says so.
class DesktopNotifications : public QObject
{
    Q_OBJECT

public:
    explicit DesktopNotifications(QObject* parent = nullptr);
    ~DesktopNotifications() override;

    /// The daemon's id of the notice, or 0 when none could be shown. The call waits a moment for the daemon.
    uint notify(const DesktopNotice& notice);

signals:
    /// The person clicked the notice or its button.
    void activated(uint id);

private slots:
    void onActionInvoked(uint id, const QString& action);
    void onClosed(uint id, uint reason);

private:
    std::optional<QDBusConnection> bus();

    const QString m_busName;
    /// The daemon's ids of our notices in sight, and of those with a tag by their tags.
    QSet<uint> m_shown;
    QHash<QString, uint> m_shownByTag;
    /// Whether the daemon reads markup in the body, once it has said.
    std::optional<bool> m_readsMarkup;
};

} // namespace os
