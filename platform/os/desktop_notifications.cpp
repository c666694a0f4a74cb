#include "platform/os/desktop_notifications.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QVariantMap>

namespace os {
namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
/// The key of a click on the notice itself; the button's key is another, so that both can be offered.
const QString kDefaultAction = QStringLiteral("default");
const QString kButtonAction = QStringLiteral("open");
/// How long a call may wait for the daemon, which answers at once when it runs.
constexpr int kDaemonPatienceMs = 2000;
/// The daemon decides how long a notice stays.
constexpr int kDaemonsTimeout = -1;

/// Whether the daemon reads markup in the body, which plain text must then be escaped for; nothing when it did not say.
std::optional<bool> askReadsMarkup(QDBusConnection& bus)
{
    const QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, "GetCapabilities");
    const QDBusReply<QStringList> reply = bus.call(call, QDBus::Block, kDaemonPatienceMs);
    if (!reply.isValid())
        return std::nullopt;
    return reply.value().contains("body-markup");
}

} // namespace

DesktopNotifications::DesktopNotifications(QObject* parent)
    : QObject(parent)
    , m_busName(QStringLiteral("narvbox-notifications-%1").arg(quintptr(this)))
{
}

DesktopNotifications::~DesktopNotifications()
{
    QDBusConnection::disconnectFromBus(m_busName);
}

// A connection of its own, made when it is first needed: the bus may come after the program, or come back.
std::optional<QDBusConnection> DesktopNotifications::bus()
{
    if (QDBusConnection bus(m_busName); bus.isConnected())
        return bus;
    QDBusConnection::disconnectFromBus(m_busName);
    // Without an address, connecting would start a bus that no daemon is on. The address is read now: the bus
    // library keeps the one that it saw first.
    const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    if (address.isEmpty())
        return std::nullopt;
    QDBusConnection bus = QDBusConnection::connectToBus(address, m_busName);
    if (!bus.isConnected())
        return std::nullopt;
    // Without them the notices are still shown, and a click on one opens nothing.
    bus.connect(kService, kPath, kInterface, "ActionInvoked", this, SLOT(onActionInvoked(uint, QString)));
    bus.connect(kService, kPath, kInterface, "NotificationClosed", this, SLOT(onClosed(uint, uint)));
    return bus;
}

uint DesktopNotifications::notify(const DesktopNotice& notice)
{
    std::optional<QDBusConnection> connection = bus();
    if (!connection)
        return 0;
    if (!m_readsMarkup)
        m_readsMarkup = askReadsMarkup(*connection);
    QStringList actions;
    if (!notice.actionLabel.isEmpty())
        actions << kDefaultAction << notice.actionLabel << kButtonAction << notice.actionLabel;
    const QVariantMap hints{{"desktop-entry", QStringLiteral("narvbox")}, {"urgency", QVariant::fromValue<uchar>(1)}};
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, "Notify");
    call << QStringLiteral("Narvbox") << m_shownByTag.value(notice.tag, 0u) << notice.icon << notice.summary
         << (m_readsMarkup.value_or(true) ? notice.body.toHtmlEscaped() : notice.body) << actions << hints
         << kDaemonsTimeout;
    const QDBusReply<uint> reply = connection->call(call, QDBus::Block, kDaemonPatienceMs);
    if (!reply.isValid())
        return 0;
    m_shown.insert(reply.value());
    if (!notice.tag.isEmpty())
        m_shownByTag.insert(notice.tag, reply.value());
    return reply.value();
}

void DesktopNotifications::onActionInvoked(uint id, const QString& action)
{
    // Every program's notices are announced on the bus: only ours count.
    if ((action == kDefaultAction || action == kButtonAction) && m_shown.contains(id))
        emit activated(id);
}

void DesktopNotifications::onClosed(uint id, uint)
{
    m_shown.remove(id);
    for (auto shown = m_shownByTag.begin(); shown != m_shownByTag.end();)
        shown = shown.value() == id ? m_shownByTag.erase(shown) : std::next(shown);
}

} // namespace os
