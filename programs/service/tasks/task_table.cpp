/*
 * Keeps tasks as rows of the database, along with running totals per parent and status, so that
 * counts and sizes are known without reading the tasks. A Task becomes column values on its way in
 * and is read back by column position. Inserts, saves and bulk status changes also pass their
 * effect on the totals to count(). Inside a transaction these effects gather in memory until
 * write() adds them to task_totals; outside one they are written at once. Whatever reads the
 * totals, or deletes rows that they describe, has to call write() first.
 */
#include "programs/service/tasks/task_table.h"

#include "programs/service/store/database.h"

#include <QDateTime>

#include <numeric>

namespace service {
namespace {

static_assert(static_cast<int>(TaskFilter::Finished) == 2, "The index tasks_open holds this number.");

// The rows hold these numbers, so giving an enum value another number changes the meaning of rows
// already stored.
template <typename Enum>
QVariant code(Enum value)
{
    return static_cast<int>(value);
}

// Reads by position from SELECT *, so the order here must be that of the table: the id, then the
// values of columnsOf(). The last three columns, list, position and ready, are derived from the
// status, the time of saving and the expansion, and are not read back.
Task readTask(const Database::Row& row)
{
    const auto number = [&](int column) { return row.value(column).toLongLong(); };
    return {.id = number(0),
            .parentId = number(1),
            .type = static_cast<TaskType>(number(2)),
            .status = static_cast<TaskStatus>(number(3)),
            .name = row.value(4).toString(),
            .localPath = row.value(5).toString(),
            .folderId = number(6),
            .itemId = number(7),
            .version = number(8),
            .size = number(9),
            .tracked = number(10) != 0,
            .keepLocal = number(11) != 0,
            .expanded = number(12) != 0,
            .error = static_cast<ErrorCode>(number(13)),
            .message = row.value(14).toString(),
            .time = number(15)};
}

/// The places of some of them among the values of columnsOf().
enum Column {
    // These count from 0 without the id, so each is one less than the column in readTask(): the
    // status is 2 here and 3 there. They must move when the order in columnsOf() does.
    kStatusColumn = 2,
    kItemColumn = 6,
    kSizeColumn = 8,
    kExpandedColumn = 11,
    kErrorColumn = 12,
    kMessageColumn = 13,
    kTimeColumn = 14,
    kListColumn = 15,
    kPositionColumn = 16,
    kReadyColumn = 17,
};

/// Every column but the id.
Database::Values columnsOf(const Task& task)
{
    const TaskFilter list = listOf(task.status);
    // Lists are sorted by position, then id. Active tasks all have 0 and so stand in the order of
    // their ids. The others have the negative time of saving, which puts the latest first: one
    // saved at 2000 has -2000 and comes before one saved at 1000. Saving such a task again moves
    // it to the top.
    const qint64 position = list == TaskFilter::Active ? 0 : -QDateTime::currentMSecsSinceEpoch();
    // An expanded task is never ready, even while it waits, so readyAfter() passes it over.
    const bool ready = task.status == TaskStatus::Waiting && !task.expanded;
    return {task.parentId,    code(task.type), code(task.status), task.name,    task.localPath, task.folderId,
            task.itemId,      task.version,    task.size,         task.tracked, task.keepLocal, task.expanded,
            code(task.error), task.message,    task.time,         code(list),   position,       ready};
}

} // namespace

qint64 TaskTotals::count() const
{
    // The start value sets the type of the sum; a plain 0 would add in int and could overflow.
    return std::accumulate(counts.begin(), counts.end(), qint64());
}

qint64 TaskTotals::count(TaskFilter list) const
{
    qint64 sum = 0;
    for (auto entry = counts.begin(); entry != counts.end(); ++entry)
        sum += listOf(entry.key()) == list ? entry.value() : 0;
    return sum;
}

qint64 TaskTotals::size() const
{
    return std::accumulate(bytes.begin(), bytes.end(), qint64());
}

TaskTable::TaskTable(Database& database)
    : m_database(database)
{
    // The database holds on to this object from here until the destructor calls forgo(), so it
    // must outlive the table.
    m_database.keep(*this);
}

TaskTable::~TaskTable()
{
    m_database.forgo(*this);
}

std::optional<Task> TaskTable::find(qint64 id)
{
    return m_database.row("SELECT * FROM tasks WHERE id = ?", {id}, readTask);
}

std::optional<Task> TaskTable::anyChild(qint64 parentId)
{
    return m_database.row("SELECT * FROM tasks WHERE parent_id = ? LIMIT 1", {parentId}, readTask);
}

namespace {

// Lets a list of any length go into a statement as one bound value: 3 and 7 become [3,7]. No ids
// give [], which matches no row.
QString jsonArrayOf(const QVector<qint64>& ids)
{
    QStringList list;
    for (const qint64 id : ids)
        list << QString::number(id);
    return '[' + list.join(',') + ']';
}

} // namespace

// Ids without a row are missing from the result, and a repeated id appears once.
QHash<qint64, Task> TaskTable::findAll(const QVector<qint64>& ids)
{
    QHash<qint64, Task> found;
    for (const Task& task : m_database.rows("SELECT * FROM tasks WHERE id IN (SELECT value FROM json_each(?))",
                                            {jsonArrayOf(ids)}, readTask)) {
        found.insert(task.id, task);
    }
    return found;
}

QVector<Task> TaskTable::downloadsAndKeptLocal(const QVector<qint64>& ids)
{
    static_assert(static_cast<int>(TaskType::Download) == 2, "The statement holds this number.");
    return m_database.rows(
        "SELECT * FROM tasks WHERE id IN (SELECT value FROM json_each(?)) AND (type = 2 OR keep_local)",
        {jsonArrayOf(ids)}, readTask);
}

std::optional<Task> TaskTable::findOpen(TaskType type, const QString& localPath)
{
    // The 2 stands in the text rather than being bound, to agree with the index tasks_open. Only
    // finished tasks are left out, so one that has failed is still found.
    return m_database.row("SELECT * FROM tasks WHERE local_path = ? AND list <> 2 AND type = ? AND tracked LIMIT 1",
                          {localPath, code(type)}, readTask);
}

QVector<Task> TaskTable::page(qint64 parentId, TaskFilter list, qint64 offset, qint64 count)
{
    return m_database.rows(
        "SELECT * FROM tasks WHERE parent_id = ? AND list = ? ORDER BY position, id LIMIT ? OFFSET ?",
        {parentId, code(list), count, offset}, readTask);
}

// The index gives the order, so that no page sorts the list; only the names of the level are read.
QVector<Task> TaskTable::search(qint64 parentId, TaskFilter list, const QString& text, qint64 offset, qint64 count)
{
    // With instr(), a % or _ in the text is an ordinary character, as it would not be with LIKE.
    // INDEXED BY makes the statement fail, rather than fall back to another plan, if the index
    // cannot be used.
    return m_database.rows("SELECT * FROM tasks INDEXED BY tasks_by_list WHERE parent_id = ? AND list = ? "
                           "AND instr(lower(name), lower(?)) > 0 ORDER BY position, id LIMIT ? OFFSET ?",
                           {parentId, code(list), text, count, offset}, readTask);
}

qint64 TaskTable::countMatching(qint64 parentId, TaskFilter list, const QString& text)
{
    // The condition must stay the same as in search(), or the count will not fit its pages.
    return m_database
        .value("SELECT count(*) FROM tasks INDEXED BY tasks_by_list WHERE parent_id = ? AND list = ? "
               "AND instr(lower(name), lower(?)) > 0",
               {parentId, code(list), text})
        .toLongLong();
}

qint64 TaskTable::offsetOf(qint64 id)
{
    // Counts the tasks that page() puts before this one. If ids 4, 7 and 9 share a list at
    // position 0, the offset of 9 is 2. An unknown id gives 0, the same as the first task.
    return m_database
        .value("SELECT count(*) FROM tasks own JOIN tasks other USING (parent_id, list) "
               "WHERE own.id = ? AND (other.position, other.id) < (own.position, own.id)",
               {id})
        .toLongLong();
}

TaskTotals TaskTable::totals(qint64 parentId)
{
    // Changes still pending in an open transaction would otherwise be missing from the answer.
    write();
    const auto rows = m_database.rows("SELECT status, count, bytes FROM task_totals WHERE parent_id = ?", {parentId},
                                      [](const Database::Row& row) {
                                          return std::tuple(static_cast<TaskStatus>(row.value(0).toInt()),
                                                            row.value(1).toLongLong(), row.value(2).toLongLong());
                                      });
    // A status without a row gets no entry, which the sums treat as zero.
    TaskTotals totals;
    for (const auto& [status, count, bytes] : rows) {
        totals.counts[status] = count;
        totals.bytes[status] = bytes;
    }
    return totals;
}

QVector<Task> TaskTable::readyAfter(qint64 id, int count)
{
    // Ids ascend, so a caller goes on by passing the last id it received.
    return m_database.rows("SELECT * FROM tasks INDEXED BY tasks_ready WHERE ready AND id > ? ORDER BY id LIMIT ?",
                           {id, count}, readTask);
}

qint64 TaskTable::insert(const Task& task)
{
    qint64 id = 0;
    // The row and its count are committed together.
    m_database.transaction([&] {
        // The id is left to the database, and whatever task.id holds is ignored.
        id = m_database.insert("INSERT INTO tasks VALUES (NULL, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                               columnsOf(task));
        count(task.parentId, task.status, 1, task.size);
    });
    return id;
}

void TaskTable::save(const Task& task)
{
    // A task whose row is gone is left alone: it is neither inserted again nor counted.
    if (const auto stored = find(task.id))
        save(task, *stored);
}

// The stored task must be the row as it is now, since its parent, status and size are what gets
// subtracted from the totals.
void TaskTable::save(const Task& task, const Task& stored)
{
    // Mostly a task comes to its end, which changes neither what it transfers nor where: its texts need not be
    // written again.
    const bool samePlace = task.parentId == stored.parentId && task.type == stored.type && task.name == stored.name
                           && task.localPath == stored.localPath && task.folderId == stored.folderId
                           && task.version == stored.version && task.tracked == stored.tracked
                           && task.keepLocal == stored.keepLocal;
    // Each column is either compared above or written by the short statement; one that is in
    // neither would lose its change here. The item id may differ, because the short statement
    // writes it.
    if (samePlace) {
        const Database::Values columns = columnsOf(task);
        m_database.run("UPDATE tasks SET status = ?, item_id = ?, size = ?, expanded = ?, error = ?, message = ?, "
                       "time = ?, list = ?, position = ?, ready = ? WHERE id = ?",
                       {columns[kStatusColumn], columns[kItemColumn], columns[kSizeColumn], columns[kExpandedColumn],
                        columns[kErrorColumn], columns[kMessageColumn], columns[kTimeColumn], columns[kListColumn],
                        columns[kPositionColumn], columns[kReadyColumn], task.id});
    } else {
        m_database.run("UPDATE tasks SET parent_id = ?, type = ?, status = ?, name = ?, local_path = ?, folder_id = ?, "
                       "item_id = ?, version = ?, size = ?, tracked = ?, keep_local = ?, expanded = ?, error = ?, "
                       "message = ?, time = ?, list = ?, position = ?, ready = ? WHERE id = ?",
                       columnsOf(task) << task.id);
    }
    if (stored.parentId != task.parentId || stored.status != task.status || stored.size != task.size) {
        // Takes the task out of its old level and adds it to the new one. If only the size grows
        // from 100 to 120, both calls meet in the same level and come to no change in count and 20
        // more bytes.
        count(stored.parentId, stored.status, -1, -stored.size);
        count(task.parentId, task.status, 1, task.size);
    }
}

// The new status must belong to the active list, because the update sets that list and position 0
// whatever the status is. Errors and messages of the children are cleared.
int TaskTable::changeChildren(qint64 parentId, TaskStatus from, TaskStatus to)
{
    const Database::Values level{parentId, code(listOf(from)), code(from)};
    // This has to come before the update, after which the children no longer match the old status.
    // The sum over no rows is NULL, hence the coalesce; an aggregate returns a row even then.
    const auto [count, bytes] =
        m_database
            .row("SELECT count(*), coalesce(sum(size), 0) FROM tasks WHERE parent_id = ? AND list = ? AND status = ?",
                 level,
                 [](const Database::Row& row) {
                     return std::pair(row.value(0).toLongLong(), row.value(1).toLongLong());
                 })
            .value();
    const int changed =
        m_database.run("UPDATE tasks SET status = ?, ready = ?, list = ?, position = 0, error = 0, "
                       "message = NULL WHERE parent_id = ? AND list = ? AND status = ?",
                       Database::Values{code(to), to == TaskStatus::Waiting, code(TaskFilter::Active)} + level);
    // Three children of 10 bytes take 3 and 30 from the old status and add them to the new one.
    // The local count hides the method, so this-> is needed.
    this->count(parentId, from, -count, -bytes);
    this->count(parentId, to, count, bytes);
    return changed;
}

void TaskTable::remove(qint64 id)
{
    // The totals of its children go with it.
    write();
    m_database.run("DELETE FROM tasks WHERE parent_id = ?", {id});
    m_database.run("DELETE FROM tasks WHERE id = ?", {id});
}

void TaskTable::count(qint64 parentId, TaskStatus status, qint64 count, qint64 bytes)
{
    // Changes to the same parent and status add up in one entry, so a batch in one transaction
    // costs one statement per level rather than one per task.
    Change& change = m_changes[{parentId, status}];
    change.count += count;
    change.bytes += bytes;
    if (!m_database.inTransaction())
        write();
}

void TaskTable::write()
{
    // The pending changes are emptied as they are taken, so none is added twice.
    for (const auto& [level, change] : std::exchange(m_changes, {})) {
        // Moves that cancelled out need no statement.
        if (change.count == 0 && change.bytes == 0)
            continue;
        // The first change of a level creates its row, and later ones add to it: a count of 4 with
        // a change of -1 becomes 3.
        m_database.run("INSERT INTO task_totals VALUES (?, ?, ?, ?) "
                       "ON CONFLICT DO UPDATE SET count = count + excluded.count, bytes = bytes + excluded.bytes",
                       {level.first, code(level.second), change.count, change.bytes});
    }
}

// The copy is made now, so calling the returned function later brings back the pending changes of
// this moment and drops those gathered since.
std::function<void()> TaskTable::mark()
{
    return [this, changes = m_changes] { m_changes = changes; };
}

} // namespace service
