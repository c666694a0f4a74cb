#include "programs/service/tasks/task_runner.h"

#include "platform/os/local_file.h"
#include "platform/runtime/background.h"
#include "programs/service/store/names.h"

namespace service {
namespace {

/// More than the queue keeps busy, so that a file that somebody waits for finds one free.
constexpr int kThreads = 8;

// A job that failed here is ended by collect(), since ending it may touch the Storage.
void workOn(const Batch& batch)
{
    QStringList staged;
    QSet<QString> folders;
    for (const auto& run : batch) {
        if (!run->job || run->failure)
            continue;
        try {
            if (!run->progress.stop)
                run->job->work(run->progress);
        } catch (const Failure& failure) {
            run->failure = failure;
            continue;
        }
        if (const QString path = run->job->stagedPath(); !run->progress.stop && !path.isEmpty()) {
            staged << path;
            folders << folderOf(path);
        }
    }
    // The folders here rather than in the commit, which would wait for them on the answering thread.
    if (os::syncPaths(staged + folders.values()))
        return;

    const Failure failure = Failure::notSynced();
    for (const auto& run : batch)
        run->failure = run->failure.value_or(failure);
}

} // namespace

TaskRunner::TaskRunner(Storage& storage)
    : m_storage(storage)
{
    m_pool.setMaxThreadCount(kThreads);
}

TaskRunner::~TaskRunner()
{
    suspend([](const Run&) { return true; });
    m_pool.waitForDone();
    for (const auto& run : std::as_const(m_running))
        run->job.reset();
}

void TaskRunner::start(const QVector<Task>& tasks)
{
    Batch batch;
    for (const Task& task : tasks) {
        batch << prepare(task);
        m_running.insert(task.id, batch.last());
    }
    ++m_batchCount;
    qzr::runInBackground(
        this, [batch] { workOn(batch); }, [this, batch] { collect(batch); }, &m_pool);
}

std::shared_ptr<Run> TaskRunner::prepare(const Task& task)
{
    auto run = m_suspended.take(task.id);
    if (!run) {
        run = std::make_shared<Run>();
        run->taskId = task.id;
        run->parentId = task.parentId;
        run->followed = isFollowed(task);
        try {
            run->job = createJob(task, m_storage);
        } catch (const Failure& failure) {
            run->failure = failure;
        }
    }
    run->progress.stop = false;
    run->progress.speedLimit = m_speedLimit;
    run->bytesAtStart = run->progress.bytes;
    run->clock.start();
    return run;
}

void TaskRunner::suspend(const std::function<bool(const Run&)>& which)
{
    for (const auto& run : std::as_const(m_running)) {
        if (which(*run))
            run->progress.stop = true;
    }
}

void TaskRunner::discard(const std::function<bool(const Run&)>& which)
{
    for (const auto& run : std::as_const(m_running)) {
        if (which(*run)) {
            run->progress.stop = true;
            m_discarded << run->taskId;
        }
    }
    for (const auto& run : m_suspended.values()) {
        if (which(*run))
            m_suspended.take(run->taskId)->job.reset();
    }
}

void TaskRunner::keep(const std::shared_ptr<Run>& run)
{
    run->failure.reset();
    run->progress.stop = true;
    // Until it goes on, its task shows as it did, without progress.
    run->progress.bytes = 0;
    m_suspended.insert(run->taskId, run);
}

void TaskRunner::setSpeedLimit(qint64 bytesPerSecond)
{
    m_speedLimit = bytesPerSecond;
    for (const auto& run : std::as_const(m_running))
        run->progress.speedLimit = bytesPerSecond;
}

// Jobs are ended here, and not wherever the last copy of the batch goes, because the next attempt reuses their files.
void TaskRunner::collect(const Batch& batch)
{
    --m_batchCount;
    Batch finished;
    for (const auto& run : batch) {
        m_running.remove(run->taskId);
        if (m_discarded.remove(run->taskId) || run->failure)
            run->job.reset();
        if (!run->progress.stop)
            finished << run;
        else if (run->job)
            m_suspended.insert(run->taskId, run);
    }
    emit returned(finished, finished.size() != batch.size());
}

} // namespace service
