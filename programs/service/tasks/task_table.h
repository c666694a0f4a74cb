#pragma once

#include "programs/service/store/database.h"
#include "programs/service/tasks/task.h"

#include <QHash>
#include <QMap>
#include <QVector>

#include <map>
#include <optional>

namespace service {

/// How many tasks of one level have each status, and their bytes. Running tasks count as waiting.
struct TaskTotals
{
    QMap<TaskStatus, qint64> counts;
    QMap<TaskStatus, qint64> bytes;

    qint64 count() const;
    qint64 count(TaskFilter list) const;
    qint64 size() const;
};

/// The stored tasks. No query here walks more than an index, and totals are kept as tasks change: within a
/// transaction, the tasks added and the changes of their statuses are gathered and written once before the commit, so
/// that a batch of a thousand files updates its folder's totals once rather than with each file. That a task runs is
/// never stored: after a kill it simply still waits.
class TaskTable : private Database::Pending
{
public:
    explicit TaskTable(Database& database);
    ~TaskTable() override;
    Q_DISABLE_COPY_MOVE(TaskTable)

    std::optional<Task> find(qint64 id);
    /// One of the tasks whose parent is \a parentId, in no particular order.
    std::optional<Task> anyChild(qint64 parentId);
    /// Those of them that exist, by id, in one statement.
    QHash<qint64, Task> findAll(const QVector<qint64>& ids);
    /// Of them, the downloads and the uploads that keep a local version: of the many files that a batch finishes, those
    /// that somebody may follow one by one.
    QVector<Task> downloadsAndKeptLocal(const QVector<qint64>& ids);
    /// A tracked task of this type for this path that has not finished.
    std::optional<Task> findOpen(TaskType type, const QString& localPath);
    /// Active tasks come in the order of their running, the others newest first. A count of -1 is all.
    QVector<Task> page(qint64 parentId, TaskFilter list, qint64 offset, qint64 count);
    /// The same, of the tasks whose name holds \a text (ASCII letters in either case).
    QVector<Task> search(qint64 parentId, TaskFilter list, const QString& text, qint64 offset, qint64 count);
    qint64 countMatching(qint64 parentId, TaskFilter list, const QString& text);
    /// Where page() has the task in its own list.
    qint64 offsetOf(qint64 id);
    TaskTotals totals(qint64 parentId);
    /// Tasks that can be started, in order.
    QVector<Task> readyAfter(qint64 id, int count);

    qint64 insert(const Task& task);
    void save(const Task& task);
    /// The same for a task whose row the caller read in this transaction, as \a stored, which spares reading it again.
    void save(const Task& task, const Task& stored);
    /// Between Waiting and Paused, or from Error to Waiting.
    int changeChildren(qint64 parentId, TaskStatus from, TaskStatus to);
    /// With its children.
    void remove(qint64 id);

private:
    struct Change
    {
        qint64 count = 0;
        qint64 bytes = 0;
    };
    using Level = std::pair<qint64, TaskStatus>;

    void count(qint64 parentId, TaskStatus status, qint64 count, qint64 bytes);
    void write() override;
    std::function<void()> mark() override;

    Database& m_database;
    /// By the parent and the status, what the open transaction changed of the stored totals.
    std::map<Level, Change> m_changes;
};

} // namespace service
