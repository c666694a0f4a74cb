#pragma once

#include "programs/service/tasks/task_runner.h"
#include "programs/service/tasks/task_table.h"

#include <QTimer>

namespace service {

/// What happened to tasks since the last report. Ids only, so that nobody pays for rows that are not on show. When a
/// folder's task is paused, resumed, retried or removed, its children are not named.
struct TaskChanges
{
    QSet<qint64> added;
    QSet<qint64> changed;
    /// Those of the two sets that have no parent.
    QSet<qint64> topLevel;
    /// Those of the changed ones that are followed file by file: downloads, and uploads that keep the local version.
    QSet<qint64> followed;
    QVector<Task> removed;
};

/// The persistent queue of transfers. A task counts as finished only once its file and its record are on the disk.
/// Operations throw Failure, and join the caller's transaction.
class TaskQueue : public QObject
{
    Q_OBJECT

public:
    explicit TaskQueue(Storage& storage);

    /// A tracked task is not added twice: the id is then that of the open one, which is retried if it had failed.
    qint64 add(const Task& task) { return add(QVector{task}).first(); }
    QVector<qint64> add(const QVector<Task>& tasks) { return add(tasks, true); }
    /// The same for tracked tasks that the caller knows to have no open twin, which spares looking for one.
    QVector<qint64> addUnique(const QVector<Task>& tasks) { return add(tasks, false); }
    /// False when the task is gone, or its status does not allow the action. Cancel and Clear remove the task, and
    /// nothing that it has completed.
    bool apply(TaskAction action, qint64 id);
    /// Starts the task ahead of all others, and calls \a done once it waits no more; with nothing when it was removed.
    void runNow(qint64 id, std::function<void(const std::optional<Task>&)> done);

    // With their progress. The parent 0 is the top level.
    std::optional<Task> find(qint64 id);
    /// The record of the task as the transfer list shows it: a sync folder's group of one file names that file.
    QJsonObject listRecord(const Task& task);
    /// Of these, as stored and in one statement, the downloads and the uploads that keep a local version.
    QVector<Task> downloadsAndKeptLocal(const QVector<qint64>& ids) { return m_table.downloadsAndKeptLocal(ids); }
    /// A tracked task of this type for this path that has not finished.
    std::optional<Task> findOpen(TaskType type, const QString& localPath) { return m_table.findOpen(type, localPath); }
    QVector<Task> page(qint64 parentId, TaskFilter list, qint64 offset, qint64 count);
    /// Of the tasks whose name holds \a text.
    QVector<Task> search(qint64 parentId, TaskFilter list, const QString& text, qint64 offset, qint64 count);
    qint64 countMatching(qint64 parentId, TaskFilter list, const QString& text)
    {
        return m_table.countMatching(parentId, list, text);
    }
    qint64 offsetOf(qint64 id) { return m_table.offsetOf(id); }
    TaskTotals totals(qint64 parentId) { return m_table.totals(parentId); }
    /// What the running and paused transfers have done of their files, which their records do not count yet.
    qint64 bytesInProgress() const;

    /// Nothing runs while the queue is held, as it is at first.
    void setHeld(bool held);
    /// For each transfer; 0 is no limit.
    void setSpeedLimit(qint64 bytesPerSecond) { m_runner.setSpeedLimit(bytesPerSecond); }
    bool isBusy() const { return m_runner.batchCount() > 0; }

signals:
    /// At most ten times a second while tasks run, and at once when the last of them has ended.
    void changed(const service::TaskChanges& changes);

private:
    QVector<qint64> add(const QVector<Task>& tasks, bool mayHaveTwins);
    qint64 addOne(const Task& task, bool mayHaveTwins);
    bool change(Task& task, TaskStatus from, TaskStatus to);
    bool keepLocal(Task& task);
    void remove(const Task& task);
    void save(const Task& task);
    /// Of a task whose row, \a stored, was read in the open transaction.
    void save(const Task& task, const Task& stored);
    void summarize(qint64 parentId);
    Task withProgress(Task task);

    void scheduleFromStart();
    void schedule();
    void startBatches();
    bool startBatch();
    void onReturned(const Batch& runs, bool someWereStopped);
    void commit(const Batch& runs);
    /// Unless \a eachInAStep, the failure of a job throws.
    void commit(const Batch& runs, bool eachInAStep);
    QString finish(Run& run, const Task& stored);
    void defer(const Run& run);

    void note(QSet<qint64> TaskChanges::*list, qint64 id, qint64 parentId, bool followed = false);
    /// Notes the change of a task, among those followed file by file where it is one.
    void noteChanged(const Task& task);
    void reportSoon();
    void report();
    void answerWaiters();

    Storage& m_storage;
    TaskTable m_table;
    TaskRunner m_runner;
    bool m_held = true;
    /// Batches have run since the queue was last idle.
    bool m_hadWork = false;
    int m_batchesSinceIdle = 0;
    QTimer m_releaseTimer;
    /// Every ready task up to this id runs or is deferred.
    qint64 m_cursor = 0;
    QSet<qint64> m_deferred;
    /// The tasks of a batch that is back, until it is committed: they are no longer running, but still ready.
    QSet<qint64> m_committing;
    std::multimap<qint64, std::function<void(const std::optional<Task>&)>> m_waiters;
    TaskChanges m_changes;
    QTimer m_scheduleTimer;
    QTimer m_deferralTimer;
    QTimer m_reportTimer;
};

} // namespace service
