#pragma once

#include "programs/service/tasks/job.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QThreadPool>

#include <optional>

namespace service {

/// A task from its start until its result is committed.
struct Run
{
    qint64 taskId = 0;
    qint64 parentId = 0;
    /// Its progress is told among the changes that are followed file by file. Only the answering thread touches it.
    bool followed = false;
    std::unique_ptr<Job> job;
    Progress progress;
    /// Only the worker touches this until the batch is back.
    std::optional<Failure> failure;

    QElapsedTimer clock;
    qint64 bytesAtStart = 0;

    qint64 speed() const { return (progress.bytes - bytesAtStart) * 1000 / (clock.elapsed() + 1); }
};

using Batch = QVector<std::shared_ptr<Run>>;

/// The worker threads. Tasks go to them in batches, so that many small files share one disk sync and one commit.
class TaskRunner : public QObject
{
    Q_OBJECT

public:
    explicit TaskRunner(Storage& storage);
    ~TaskRunner() override;

    void start(const QVector<Task>& tasks);
    /// The task keeps what it has copied, and goes on from there when it is started again.
    void suspend(const std::function<bool(const Run&)>& which);
    void discard(const std::function<bool(const Run&)>& which);
    /// A run that is back, whose job goes on from what it did when its task is started again.
    void keep(const std::shared_ptr<Run>& run);

    bool isRunning(qint64 taskId) const { return m_running.contains(taskId); }
    int batchCount() const { return m_batchCount; }

    const QHash<qint64, std::shared_ptr<Run>>& running() const { return m_running; }
    const QHash<qint64, std::shared_ptr<Run>>& suspended() const { return m_suspended; }

    qint64 speedLimit() const { return m_speedLimit; }
    void setSpeedLimit(qint64 bytesPerSecond);

signals:
    /// A batch is back. Each of \a runs has failed, or has done its work and synced it; the rest were stopped.
    void returned(const service::Batch& runs, bool someWereStopped);

private:
    std::shared_ptr<Run> prepare(const Task& task);
    void collect(const Batch& batch);

    Storage& m_storage;
    QHash<qint64, std::shared_ptr<Run>> m_running;
    QHash<qint64, std::shared_ptr<Run>> m_suspended;
    QSet<qint64> m_discarded;
    int m_batchCount = 0;
    qint64 m_speedLimit = 0;
    QThreadPool m_pool;
};

} // namespace service
