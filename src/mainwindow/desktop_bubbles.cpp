/*
 * Turns action maps from KDrelUtil into desktop notices and clicks on them into command lines. The
 * table kKinds decides which kinds are shown and with what icon, button and command. When a notice
 * gets its id, the command is stored under it in m_commands, where a later activation looks it up
 * and passes it to the core.
 */
#include "mainwindow/desktop_bubbles.h"

#include "cloudclient/drel_util.h"
#include "core/core_base.h"
#include "platform/os/desktop_notifications.h"

namespace {

struct BubbleKind
{
    // Compared with the map's "kind" value, case included, and also used as the notice's tag.
    const char* kind;
    // Run on activation: for "quotaFull" it selects the FileTransfer tab with trayState set to
    // error.
    const char* command;
    /// The label of the notice's button.
    const char* label;
    /// A name of the icon theme.
    const char* icon;
};

/// What this program shows of the service's bubbles; a kind that is not here is not shown.
const BubbleKind kKinds[] = {
    {"transferFinished", "/tab=FileTransfer /from=notification",
     QT_TRANSLATE_NOOP("NarvBoxDesktopBubbles", "Show transfers"), "emblem-default"},
    {"transfersEnded", "/tab=FileTransfer /from=notification",
     QT_TRANSLATE_NOOP("NarvBoxDesktopBubbles", "Show transfers"), "emblem-default"},
    {"transferFailed", "/tab=FileTransfer /trayState=error /from=notification",
     QT_TRANSLATE_NOOP("NarvBoxDesktopBubbles", "Show transfers"), "dialog-error"},
    {"quotaFull", "/tab=FileTransfer /trayState=error /from=notification",
     QT_TRANSLATE_NOOP("NarvBoxDesktopBubbles", "Show transfers"), "dialog-warning"},
    {"syncFolderFailed", "/tab=SyncFolder /from=notification",
     QT_TRANSLATE_NOOP("NarvBoxDesktopBubbles", "Show sync folders"), "dialog-error"},
    {"newMessage", "/tab=MsgChannel /from=notification", QT_TRANSLATE_NOOP("NarvBoxDesktopBubbles", "Show messages"),
     "mail-unread"},
};

// The result points into the static table, so it stays valid; an unknown or empty kind gives null.
const BubbleKind* kindOf(const QString& kind)
{
    const auto found = std::ranges::find_if(kKinds, [&](const BubbleKind& known) { return kind == known.kind; });
    return found == std::end(kKinds) ? nullptr : found;
}

} // namespace

NarvBoxDesktopBubbles::NarvBoxDesktopBubbles(QObject* parent)
    : QObject(parent)
    , m_notifications(new os::DesktopNotifications(this))
{
    connect(PyraLiteUi::KDrelUtil::instance(), &PyraLiteUi::KDrelUtil::sigNotifyActionsMapDefault, this,
            &NarvBoxDesktopBubbles::onAction);
    connect(m_notifications, &os::DesktopNotifications::activated, this, &NarvBoxDesktopBubbles::onActivated);
}

QString NarvBoxDesktopBubbles::commandOf(const QString& kind)
{
    const BubbleKind* known = kindOf(kind);
    return known ? QString::fromLatin1(known->command) : QString();
}

void NarvBoxDesktopBubbles::tell(const QString& summary, const QString& body)
{
    // No callback is passed, so no command is stored and activating this notice runs nothing.
    m_notifications->notify({.summary = summary, .body = body, .icon = "dialog-information"});
}

void NarvBoxDesktopBubbles::onAction(const QMap<QString, QString>& actions)
{
    // A missing key reads as an empty string, so a map without a type or a known kind is dropped.
    if (actions.value("type") != "notifyDesktopBubble")
        return;
    const BubbleKind* known = kindOf(actions.value("kind"));
    if (!known)
        return;
    // A bubble of a kind replaces the one before it that is still in sight, as the tray's bubble did.
    m_notifications->notify({.summary = actions.value("title"),
                             .body = actions.value("text"),
                             .icon = known->icon,
                             .actionLabel = tr(known->label),
                             .tag = known->kind},
                            [this, command = QString::fromLatin1(known->command)](uint id) {
                                // Id 0 is never stored. Inserting an id that is already present
                                // overwrites its command, so an id has one command at most.
                                if (id != 0)
                                    m_commands.insert(id, command);
                            });
}

void NarvBoxDesktopBubbles::onActivated(uint id)
{
    // An id without a stored command gives an empty string and is ignored, as is an activation
    // while there is no core instance.
    const QString command = m_commands.value(id);
    NarvBoxCoreBase* core = NarvBoxCoreBase::instance();
    if (!command.isEmpty() && core)
        core->handleCommandLine(command, false);
}
