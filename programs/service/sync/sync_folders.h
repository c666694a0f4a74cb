#pragma once

#include "platform/os/folder_watcher.h"
#include "programs/service/failure.h"
#include "programs/service/sync/reconciler.h"
#include "programs/service/tasks/folder_walk.h"
#include "programs/service/tasks/task.h"

#include <QElapsedTimer>
#include <QHash>
#include <QJsonObject>
#include <QSet>
#include <QTimer>

namespace cloud {
class Server;
}

namespace service {

struct Storage;
struct TaskChanges;
class TaskQueue;

/// A local folder that is kept in a cloud folder.
struct SyncFolder
{
    qint64 id = 0;
    QString localPath;
    /// The cloud folder.
    qint64 itemId = 0;
    /// Seconds since 1970.
    qint64 created = 0;
};

/// Keeps local folders in cloud folders. It watches them, stores new and changed files as versions through the task
/// queue, follows renames and removals, and at its start catches up on what changed meanwhile. It never writes into a
/// local folder, and a folder that cannot be read whole changes nothing in the cloud. Operations throw Failure.
class SyncFolders : public QObject
{
    Q_OBJECT

public:
    enum class State { Synced = 0, Syncing = 1, Scanning = 2, Failed = 3 };

    SyncFolders(Storage& storage, TaskQueue& tasks, cloud::Server& server);

    /// The oldest first.
    const QVector<SyncFolder>& all() const { return m_folders; }
    /// By the id of the cloud folder.
    std::optional<SyncFolder> find(qint64 itemId) const;
    std::optional<SyncFolder> findAt(const QString& localPath) const;

    /// Refuses a folder inside or around another sync folder or the service's own data.
    SyncFolder add(const QString& localPath);
    /// Deletes nothing, here or in the cloud, and ends the folder's open transfers.
    void cancel(const SyncFolder& folder);
    /// Looks at the folder again, and tries its failed files once more.
    void retry(const SyncFolder& folder);
    /// Looks at every folder again soon, as after a change in each: one that has gone shows as failed then.
    void lookAgain();

    State state(const SyncFolder& folder) const;
    /// Every file of the folder is in the cloud: nothing of it is on its way, nor failed or stopped.
    bool isInTheCloud(const SyncFolder& folder) const;
    /// The folder as the pages read it. Pushes carry the local path in Base64.
    QJsonObject describe(const SyncFolder& folder, bool forPush = false) const;

signals:
    /// The folder syncs no more, or could not be looked at when the service started.
    void failed(const service::SyncFolder& folder);
    /// A folder came, went, or shows another state or other counts.
    void changed();

private:
    struct Walk
    {
        /// The folder itself, as it was before its entries were read.
        os::FileStamp root;
        QVector<LocalEntry> entries;
        /// Files that a program still writes, which it opened before the folder was watched.
        QSet<QString> openForWriting;
        std::optional<Failure> failure;
    };
    struct Counts
    {
        qint64 waiting = 0;
        qint64 failed = 0;
        QString failure;
    };

    /// The cloud folder in which the folder at \a path was synced before its sync was stopped, while it is still there
    /// in the person's documents and no other sync folder has it, and the folder at the path is the same one.
    std::optional<Item> formerCloudFolder(const QString& path, const Item& root);
    void start(const SyncFolder& folder);
    /// False when the folder is watched already.
    bool watch(const QString& folder, qint64 inode);
    void onChanged(const QString& path);
    void scanSoon(qint64 id);
    /// Runs the retries while a folder could not be read, and stops them once none fails.
    void retryWhileFailing();
    void scanDirty();
    void scan(const SyncFolder& folder);
    void onScanned(qint64 id, const Walk& walk);
    /// Records the next part of the uploads that the last look at each folder found.
    void queueNextParts();
    void queueNextPart(qint64 id);
    /// Shows the folder once a look, or a part of it, is done, and looks again if it changed meanwhile.
    void lookedAt(const SyncFolder& folder);
    /// Fails when another folder has taken the place of the synced one.
    void checkIsTheSyncedFolder(const SyncFolder& folder, const Walk& walk);
    void queue(const SyncFolder& folder, Reconciler::Uploads uploads);
    QVector<qint64> openTasksOf(const SyncFolder& folder);
    /// The folder's own records in the task list, whatever their state.
    QVector<qint64> recordsOf(const SyncFolder& folder);
    Counts countsOf(const SyncFolder& folder) const;
    /// The folder's files that are in the cloud: of its figures, the one that reads a row for each of them. While some
    /// are on their way it is counted again about once a second, rather than at each report of their tasks; once none
    /// is, each time.
    qint64 storedIn(const SyncFolder& folder, const Counts& counts) const;
    State stateOf(const SyncFolder& folder, const Counts& counts) const;
    /// Notes the files whose uploads ended without reaching the cloud, then shows every folder anew.
    void onTasksChanged(const TaskChanges& changes);
    /// Forgets the stopped uploads of files that go up again, or that are gone.
    void forgetStopped(const SyncFolder& folder, const Reconciler::Uploads& queued, const QVector<LocalEntry>& present);
    void refreshAll();
    void refresh(const SyncFolder& folder);
    void push(const QString& type, QMap<QString, QString> entries);

    Storage& m_storage;
    TaskQueue& m_tasks;
    cloud::Server& m_server;
    QVector<SyncFolder> m_folders;
    os::FolderWatcher m_watcher;
    /// The inode of each watched folder.
    QHash<QString, qint64> m_watched;
    /// Folders to be looked at, and those that are.
    QSet<qint64> m_dirty;
    QSet<qint64> m_scanning;
    QHash<qint64, Failure> m_failures;
    /// What the last look at each folder could not store, which counts among its failed files.
    QHash<qint64, QStringList> m_refused;
    /// The files of each folder whose uploads were cancelled or cleared before they reached the cloud, with why, until
    /// they go up again: the folder is not in the cloud as it is on the disk meanwhile.
    QHash<qint64, QMap<QString, QString>> m_stopped;
    /// Added since the start, so that each of their open tasks is in m_queued.
    QSet<qint64> m_fresh;
    /// The open task that gathers each folder's uploads.
    QHash<qint64, qint64> m_parents;
    /// The parts of the uploads that the last look at each folder found and that are still to be recorded. The look
    /// lasts until they are.
    QHash<qint64, QVector<Reconciler::Uploads>> m_unqueued;
    QHash<QString, os::FileStamp> m_queued;
    QSet<QString> m_beingWritten;
    /// The folders whose files were all asked whether a program writes them, since the start or since events were lost.
    QSet<qint64> m_writersChecked;
    QSet<QString> m_openForWriting;
    QHash<qint64, QJsonObject> m_shown;
    /// The last count of each folder's stored files, and since when it stands.
    struct Stored
    {
        qint64 files = 0;
        QElapsedTimer since;
    };
    mutable QHash<qint64, Stored> m_stored;
    QTimer m_scanTimer;
    QTimer m_retryTimer;
    QTimer m_partTimer;
};

} // namespace service
