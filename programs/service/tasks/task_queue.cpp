#include "programs/service/tasks/task_queue.h"

#include "platform/os/memory.h"
#include "programs/service/store/storage.h"

#include <QScopeGuard>

using namespace std::chrono_literals;

namespace service {
namespace {

constexpr int kParallelBatches = 3;
/// Each batch is one commit, whose sync of the store's log costs as much as storing a few hundred small files does, and
/// which writes the pages of the index of contents that its files fall on, nearly all of them for a thousand files.
constexpr int kBatchFiles = 2000;
/// The first batches after a pause are smaller, growing to the full size, so that the first commit need not wait until
/// a thousand files are copied: the answering thread, which commits, can begin while the others copy.
constexpr int kFirstBatchFiles = 125;
constexpr qint64 kBatchBytes = 8 * 1024 * 1024;
constexpr auto kReportInterval = 100ms;
constexpr auto kDeferral = 500ms;
/// An idle queue gives back its memory after this, once what followed the last batch, such as its reports, is done.
constexpr auto kMemoryRelease = 1s;

auto runsOf(qint64 id)
{
    return [id](const Run& run) { return run.taskId == id || run.parentId == id; };
}

} // namespace

TaskQueue::TaskQueue(Storage& storage)
    : m_storage(storage)
    , m_table(storage.database)
    , m_runner(storage)
{
    for (QTimer* timer : {&m_scheduleTimer, &m_deferralTimer, &m_reportTimer, &m_releaseTimer})
        timer->setSingleShot(true);
    m_releaseTimer.setInterval(kMemoryRelease);
    // Many files leave much memory behind, in small pieces and in the store's cache.
    connect(&m_releaseTimer, &QTimer::timeout, this, [this] {
        if (isBusy())
            return;
        m_storage.database.releaseMemory();
        os::releaseFreeMemory();
    });
    m_deferralTimer.setInterval(kDeferral);
    m_reportTimer.setInterval(kReportInterval);
    m_reportTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_runner, &TaskRunner::returned, this, guarded(this, &TaskQueue::onReturned));
    connect(&m_scheduleTimer, &QTimer::timeout, this, guarded(this, &TaskQueue::schedule));
    connect(&m_reportTimer, &QTimer::timeout, this, &TaskQueue::report);
    connect(&m_deferralTimer, &QTimer::timeout, this, [this] {
        m_deferred.clear();
        scheduleFromStart();
    });
}

QVector<qint64> TaskQueue::add(const QVector<Task>& tasks, bool mayHaveTwins)
{
    QVector<qint64> ids;
    m_storage.database.transaction([&] {
        QHash<qint64, TaskStatus> startingStatus{{0, TaskStatus::Waiting}};
        for (Task task : tasks) {
            if (!startingStatus.contains(task.parentId)) {
                const bool paused = m_table.find(task.parentId).value_or(Task()).status == TaskStatus::Paused;
                startingStatus.insert(task.parentId, paused ? TaskStatus::Paused : TaskStatus::Waiting);
            }
            task.setStatus(task.expanded ? TaskStatus::Finished : startingStatus.value(task.parentId));
            ids << addOne(task, mayHaveTwins);
        }
        for (const qint64 parentId : startingStatus.keys())
            summarize(parentId);
    });
    m_scheduleTimer.start();
    return ids;
}

qint64 TaskQueue::addOne(const Task& task, bool mayHaveTwins)
{
    if (const auto open = task.tracked && mayHaveTwins ? m_table.findOpen(task.type, task.localPath) : std::nullopt) {
        if (open->itemId == task.itemId && open->folderId == task.folderId) {
            if (task.keepLocal && !open->keepLocal && !apply(TaskAction::KeepLocal, open->id)) {
                // On its way, the twin keeps the local file when it finishes, which reads the task again.
                Task twin = *open;
                twin.keepLocal = true;
                save(twin);
            }
            apply(TaskAction::Retry, open->id);
            return open->id;
        }
    }
    const qint64 id = m_table.insert(task);
    note(&TaskChanges::added, id, task.parentId);
    return id;
}

bool TaskQueue::apply(TaskAction action, qint64 id)
{
    auto task = m_table.find(id);
    if (!task)
        return false;

    bool applied = false;
    m_storage.database.transaction([&] {
        switch (action) {
        case TaskAction::Pause:
            applied = change(*task, TaskStatus::Waiting, TaskStatus::Paused);
            m_storage.database.afterCommit([this, id] { m_runner.suspend(runsOf(id)); });
            break;
        case TaskAction::Resume:
            applied = change(*task, TaskStatus::Paused, TaskStatus::Waiting);
            break;
        case TaskAction::Retry:
            applied = change(*task, TaskStatus::Error, TaskStatus::Waiting);
            break;
        case TaskAction::KeepLocal:
            applied = keepLocal(*task);
            break;
        case TaskAction::Cancel:
            if ((applied = task->status != TaskStatus::Finished))
                remove(*task);
            break;
        case TaskAction::Clear:
            if ((applied = listOf(task->status) != TaskFilter::Active))
                remove(*task);
            break;
        }
        if (applied)
            summarize(task->parentId);
    });
    if (applied)
        scheduleFromStart();
    return applied;
}

bool TaskQueue::change(Task& task, TaskStatus from, TaskStatus to)
{
    if (task.expanded) {
        if (m_table.changeChildren(task.id, from, to) == 0)
            return false;
        summarize(task.id);
        return true;
    }
    if (task.status != from)
        return false;
    task.setStatus(to);
    save(task);
    return true;
}

// Whichever way the file was going, it now goes up. The other side's version stays in the history. A group, such as a
// sync folder's, keeps the local version of each of its files that conflict.
bool TaskQueue::keepLocal(Task& task)
{
    if (task.error != ErrorCode::Conflict)
        return false;
    if (task.expanded) {
        bool kept = false;
        for (Task& child : m_table.page(task.id, TaskFilter::Failed, 0, -1))
            kept = keepLocal(child) || kept;
        if (kept)
            summarize(task.id);
        return kept;
    }
    task.type = TaskType::Upload;
    task.keepLocal = true;
    return change(task, TaskStatus::Error, TaskStatus::Waiting);
}

void TaskQueue::remove(const Task& task)
{
    QVector<Task> begun{task};
    if (task.type == TaskType::DownloadFolder && !task.tracked)
        begun += m_table.page(task.id, TaskFilter::Active, 0, -1);
    // The files of a sync folder's group that had not gone up yet are told of too: they are missing in the cloud.
    QVector<Task> unfinished;
    if (task.type == TaskType::SyncFolder) {
        unfinished =
            m_table.page(task.id, TaskFilter::Active, 0, -1) + m_table.page(task.id, TaskFilter::Failed, 0, -1);
    }
    m_table.remove(task.id);
    m_storage.database.afterCommit([this, task, begun, unfinished] {
        m_runner.discard(runsOf(task.id));
        for (const Task& each : begun) {
            if (!m_runner.isRunning(each.id))
                removeLeftovers(each, m_storage);
        }
        m_changes.removed << task << unfinished;
        reportSoon();
    });
}

void TaskQueue::save(const Task& task)
{
    m_table.save(task);
    noteChanged(task);
}

void TaskQueue::save(const Task& task, const Task& stored)
{
    m_table.save(task, stored);
    noteChanged(task);
}

void TaskQueue::noteChanged(const Task& task)
{
    const bool followed = isFollowed(task);
    // A task on its way may have come to keep the local version.
    if (const auto run = m_runner.running().value(task.id); run && followed)
        run->followed = true;
    note(&TaskChanges::changed, task.id, task.parentId, followed);
}

void TaskQueue::summarize(qint64 parentId)
{
    auto parent = parentId ? m_table.find(parentId) : std::nullopt;
    if (!parent)
        return;
    const TaskTotals totals = m_table.totals(parentId);
    // A sync folder's group whose files all went, removed before they went up, did nothing: it does not show as done.
    if (parent->type == TaskType::SyncFolder && totals.count() == 0) {
        remove(*parent);
        return;
    }
    parent->size = totals.size();
    if (totals.counts.value(TaskStatus::Waiting) > 0) {
        parent->setStatus(TaskStatus::Waiting);
    } else if (totals.counts.value(TaskStatus::Paused) > 0) {
        parent->setStatus(TaskStatus::Paused);
    } else if (const auto failed = m_table.page(parentId, TaskFilter::Failed, 0, 1); !failed.isEmpty()) {
        parent->setStatus(TaskStatus::Error, {failed.first().error, failed.first().message});
    } else {
        parent->setStatus(TaskStatus::Finished);
    }
    save(*parent);
}

void TaskQueue::runNow(qint64 id, std::function<void(const std::optional<Task>&)> done)
{
    apply(TaskAction::Resume, id);
    m_waiters.emplace(id, std::move(done));
    m_scheduleTimer.start();
}

std::optional<Task> TaskQueue::find(qint64 id)
{
    const auto task = m_table.find(id);
    return task ? withProgress(*task) : task;
}

// A sync folder sends what changed in it as one group: one edited file is that file's upload, whatever its group.
QJsonObject TaskQueue::listRecord(const Task& task)
{
    QJsonObject record = toRecord(task, m_storage.files);
    if (task.type != TaskType::SyncFolder || !task.expanded || task.fileCount != 1)
        return record;
    if (const auto file = m_table.anyChild(task.id))
        record.insert(taskField::file, toRecord(withProgress(*file), m_storage.files));
    return record;
}

QVector<Task> TaskQueue::page(qint64 parentId, TaskFilter list, qint64 offset, qint64 count)
{
    QVector<Task> tasks = m_table.page(parentId, list, offset, count);
    for (Task& task : tasks)
        task = withProgress(task);
    return tasks;
}

QVector<Task> TaskQueue::search(qint64 parentId, TaskFilter list, const QString& text, qint64 offset, qint64 count)
{
    QVector<Task> tasks = m_table.search(parentId, list, text, offset, count);
    for (Task& task : tasks)
        task = withProgress(task);
    return tasks;
}

qint64 TaskQueue::bytesInProgress() const
{
    qint64 bytes = 0;
    for (const auto* runs : {&m_runner.running(), &m_runner.suspended()}) {
        for (const auto& run : *runs)
            bytes += run->progress.bytes;
    }
    return bytes;
}

Task TaskQueue::withProgress(Task task)
{
    const auto count = [&](const std::shared_ptr<Run>& run) {
        task.completeSize += run->progress.bytes;
        if (!run->progress.stop) {
            task.speed += run->speed();
            task.status = TaskStatus::Running;
        }
    };
    if (task.expanded) {
        const TaskTotals totals = m_table.totals(task.id);
        task.fileCount = totals.count();
        task.completeCount = totals.count(TaskFilter::Finished);
        task.completeSize = totals.bytes.value(TaskStatus::Finished);
        for (const auto* runs : {&m_runner.running(), &m_runner.suspended()}) {
            for (const auto& run : *runs) {
                if (run->parentId == task.id)
                    count(run);
            }
        }
    } else if (task.status == TaskStatus::Finished) {
        task.completeSize = task.size;
    } else if (const auto run = m_runner.running().value(task.id, m_runner.suspended().value(task.id))) {
        count(run);
    }
    task.size = std::max(task.size, task.completeSize);
    return task;
}

void TaskQueue::setHeld(bool held)
{
    if (std::exchange(m_held, held) == held)
        return;
    if (held) {
        m_runner.suspend([](const Run&) { return true; });
        for (const auto& [id, done] : std::exchange(m_waiters, {}))
            done(std::nullopt);
    }
    scheduleFromStart();
}

void TaskQueue::scheduleFromStart()
{
    m_cursor = 0;
    m_scheduleTimer.start();
}

void TaskQueue::schedule()
{
    if (m_held)
        return;
    answerWaiters();
    startBatches();
    if (isBusy()) {
        m_hadWork = true;
        reportSoon();
    } else {
        m_batchesSinceIdle = 0;
        if (std::exchange(m_hadWork, false)) {
            m_releaseTimer.start();
            // The end of the last transfer is told at once: whoever waits for it need not wait for the next report.
            if (m_reportTimer.isActive()) {
                m_reportTimer.stop();
                report();
            }
        }
    }
}

void TaskQueue::answerWaiters()
{
    for (auto waiter = m_waiters.begin(); waiter != m_waiters.end();) {
        const auto task = m_table.find(waiter->first);
        if (!task || task->status != TaskStatus::Waiting) {
            m_waiters.extract(waiter++).mapped()(task);
            continue;
        }
        if (!task->expanded && !m_runner.isRunning(task->id) && !m_deferred.contains(task->id))
            m_runner.start({*task});
        ++waiter;
    }
}

void TaskQueue::startBatches()
{
    while (m_runner.batchCount() < kParallelBatches && startBatch()) { }
}

// A large file travels alone, so that small ones need not wait for it.
bool TaskQueue::startBatch()
{
    const qint64 room = m_runner.speedLimit() > 0 ? std::min(m_runner.speedLimit() / 4, kBatchBytes) : kBatchBytes;
    const int files = std::min(kBatchFiles, kFirstBatchFiles << std::min(m_batchesSinceIdle, 4));
    const QVector<Task> ready = m_table.readyAfter(m_cursor, files);
    QVector<Task> batch;
    qint64 bytes = 0;
    for (const Task& task : ready) {
        if (!m_runner.isRunning(task.id) && !m_deferred.contains(task.id) && !m_committing.contains(task.id)) {
            bytes += task.isFolder() ? room + 1 : task.size;
            if (bytes > room && !batch.isEmpty())
                break;
            batch << task;
        }
        m_cursor = task.id;
    }
    if (!batch.isEmpty()) {
        m_runner.start(batch);
        ++m_batchesSinceIdle;
    }
    return !ready.isEmpty();
}

void TaskQueue::onReturned(const Batch& runs, bool someWereStopped)
{
    if (someWereStopped)
        m_cursor = 0;
    // The workers go on with the next files while these are committed, rather than wait for the answering thread.
    for (const auto& run : runs)
        m_committing << run->taskId;
    if (!m_held)
        startBatches();
    const auto committed = qScopeGuard([&] {
        for (const auto& run : runs)
            m_committing.remove(run->taskId);
    });
    try {
        commit(runs);
    } catch (const Failure& failure) {
        // Nothing of the batch was stored. Should even that not be noted, its tasks stay waiting for another try.
        for (const auto& run : runs) {
            run->job.reset();
            run->failure = failure;
            defer(*run);
        }
        commit(runs);
    }
    for (const auto& run : runs) {
        if (run->job && run->failure && run->failure->code == ErrorCode::Conflict && run->job->outlastsConflict())
            m_runner.keep(run);
        else
            run->job.reset();
    }
    schedule();
}

// A step of its own for each file would have the store record, for its undo, each page that the file changes, which
// costs as much as its rows: the batch is finished in one transaction, and only when a file fails is that undone and
// each file finished again in a step of its own. A job that changes more than the store, such as one that places a
// file, always has its own.
void TaskQueue::commit(const Batch& runs)
{
    Database& database = m_storage.database;
    const bool together = !database.inTransaction() && std::all_of(runs.cbegin(), runs.cend(), [](const auto& run) {
        return run->failure || !run->job || run->job->changesOnlyTheStore();
    });
    if (together) {
        try {
            commit(runs, false);
            return;
        } catch (const Failure&) {
            // Nothing of it was stored.
        }
    }
    commit(runs, true);
}

void TaskQueue::commit(const Batch& runs, bool eachInAStep)
{
    Database& database = m_storage.database;
    database.transaction([&] {
        QVector<qint64> ids;
        for (const auto& run : runs)
            ids << run->taskId;
        // Finishing a task changes no other of its batch, whose children are added only once it is done.
        QHash<qint64, Task> tasks = m_table.findAll(ids);
        // Many files go into each folder, whose group is then read once.
        std::optional<FileStore::FolderGroups> groups;
        if (!eachInAStep)
            groups.emplace(m_storage.files);
        QSet<QString> changedFolders;
        QSet<qint64> parents;
        for (const auto& run : runs) {
            const auto found = tasks.find(run->taskId);
            if (found == tasks.end())
                continue;
            // As stored: a step that failed was undone.
            const Task& stored = *found;
            if (!run->failure && eachInAStep)
                run->failure = database.attempt([&] { changedFolders << finish(*run, stored); });
            else if (!run->failure)
                changedFolders << finish(*run, stored);
            if (run->failure) {
                Task failed = stored;
                failed.setStatus(TaskStatus::Error, *run->failure);
                save(failed, stored);
            }
            parents << stored.parentId;
        }
        for (const qint64 parentId : parents)
            summarize(parentId);
        changedFolders.remove({});
        if (!os::syncPaths(changedFolders.values()))
            throw Failure::notSynced();
    });
}

/// Returns the folder that the job changed.
QString TaskQueue::finish(Run& run, const Task& stored)
{
    Task task = stored;
    Job::Result result = run.job->finish(task);
    if (result.outcome == Job::Result::Again) {
        defer(run);
    } else if (result.outcome == Job::Result::Obsolete) {
        remove(task);
    } else {
        task.expanded = task.isFolder();
        task.setStatus(TaskStatus::Finished);
        save(task, stored);
        for (Task& child : result.children)
            child.parentId = task.id;
        if (!result.children.isEmpty())
            add(result.children);
    }
    return result.changedFolder;
}

void TaskQueue::defer(const Run& run)
{
    m_deferred << run.taskId;
    note(&TaskChanges::changed, run.taskId, run.parentId, run.followed);
    if (!m_deferralTimer.isActive())
        m_deferralTimer.start();
}

void TaskQueue::note(QSet<qint64> TaskChanges::*list, qint64 id, qint64 parentId, bool followed)
{
    m_storage.database.afterCommit([this, list, id, parentId, followed] {
        m_changes.*list << id;
        if (parentId == 0)
            m_changes.topLevel << id;
        if (followed)
            m_changes.followed << id;
        reportSoon();
    });
}

void TaskQueue::reportSoon()
{
    if (!m_reportTimer.isActive())
        m_reportTimer.start();
}

void TaskQueue::report()
{
    for (const auto& run : m_runner.running()) {
        if (run->progress.bytes == run->bytesAtStart)
            continue;
        const qint64 top = run->parentId ? run->parentId : run->taskId;
        m_changes.changed << run->taskId << top;
        m_changes.topLevel << top;
        if (run->followed)
            m_changes.followed << run->taskId;
    }
    if (isBusy())
        m_reportTimer.start();

    TaskChanges changes = std::exchange(m_changes, {});
    for (const Task& task : std::as_const(changes.removed)) {
        changes.added.remove(task.id);
        changes.changed.remove(task.id);
        changes.topLevel.remove(task.id);
        changes.followed.remove(task.id);
    }
    if (!changes.added.isEmpty() || !changes.changed.isEmpty() || !changes.removed.isEmpty())
        emit changed(changes);
}

} // namespace service
