#pragma once

#include "platform/cloud/server.h"
#include "programs/service/account.h"
#include "programs/service/auto_update_folders.h"
#include "programs/service/bubbles.h"
#include "programs/service/cache_move.h"
#include "programs/service/commands/command_table.h"
#include "programs/service/content_index.h"
#include "programs/service/messages.h"
#include "programs/service/methods/method_table.h"
#include "programs/service/methods/reader.h"
#include "programs/service/notifier.h"
#include "programs/service/radar/desktop_sync.h"
#include "programs/service/radar/radar_backup.h"
#include "programs/service/radar/radar_watch.h"
#include "programs/service/records.h"
#include "programs/service/share_switch_watch.h"
#include "programs/service/sign_in_links.h"
#include "programs/service/store/storage.h"
#include "programs/service/sync/sync_folders.h"
#include "programs/service/sync_assistant.h"
#include "programs/service/tasks/edit_watcher.h"
#include "programs/service/tasks/task_queue.h"
#include "programs/service/transfer_notices.h"
#include "programs/service/unread_marks.h"

namespace service {

/// The local cloud service: its pieces, joined together and open to the methods.
class Service : public QObject
{
    Q_OBJECT

public:
    /// \a listeningServer holds the lock that makes \a dataFolder ours. Throws Failure when that cannot be used.
    Service(cloud::Server& listeningServer, const QString& dataFolder);

    /// Ends by itself after that long without a client or a transfer.
    void setIdleTimeout(std::chrono::milliseconds timeout);
    /// Open tasks go on at the next start. ended() comes once the clients have read what they were told last.
    void end();

    cloud::Server& server;
    Storage storage;
    FileStore& files;
    Account account;
    TaskQueue tasks;
    const Records records;
    SyncFolders syncFolders;
    TransferNotices transferNotices;
    SyncAssistantNotices syncAssistantNotices;
    UnreadMarks marks;
    ContentIndex contentIndex;
    Bubbles bubbles;
    Messages messages;
    RadarWatch radar;
    DesktopSync desktopSync;
    RadarBackup radarBackup;
    CacheMove cacheMove;
    AutoUpdateFolders autoUpdateFolders;
    ShareSwitchWatch shareSwitchWatch;
    SignInTickets signInTickets;

    Notifier& notifier() { return m_notifier; }
    const MethodTable& methods() const { return m_methods; }
    /// The command lines of "narvBoxAsynCommandLine".
    const CommandTable& commands() const { return m_commands; }

signals:
    void ended();

private:
    void followAccount();

    EditWatcher m_editWatcher;
    Notifier m_notifier;
    MethodTable m_methods;
    CommandTable m_commands;
    QTimer m_idleTimer;
};

} // namespace service
