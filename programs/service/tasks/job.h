#pragma once

#include "programs/service/tasks/task.h"

#include <QVector>

#include <atomic>
#include <memory>

namespace service {

struct Storage;

/// What a working job shares with the answering thread.
struct Progress
{
    std::atomic<bool> stop = false;
    std::atomic<qint64> bytes = 0;
    /// Bytes a second; 0 is no limit.
    std::atomic<qint64> speedLimit = 0;
};

/// The carrying out of one task, in two steps: the slow one changes nothing that anybody sees, and the quick one shows
/// its result. Both throw Failure. A job that is destroyed before it finished leaves nothing behind.
class Job
{
public:
    struct Result
    {
        enum Outcome {
            Done,
            /// A file changed meanwhile: begin again in a while.
            Again,
            /// There is nothing to do, nor to tell.
            Obsolete,
        };

        Outcome outcome = Done;
        /// A folder to be synced before the commit.
        QString changedFolder;
        /// The files of a folder's task.
        QVector<Task> children;
    };

    virtual ~Job() = default;

    /// On a worker thread, so without the Storage. Returns early when told to stop, and may then be called again.
    virtual void work(Progress& progress) = 0;
    /// Where what work() wrote lies now. It is synced before finish(), and so is its folder: a name that work() gave
    /// it lasts as well.
    virtual QString stagedPath() const { return {}; }
    /// On the answering thread, in the transaction that also stores \a task.
    virtual Result finish(Task& task) = 0;
    /// Whether finish() changes nothing but the store, so that undoing its transaction, or a step of it, undoes all
    /// that it did. A job that places a file does more.
    virtual bool changesOnlyTheStore() const { return false; }
    /// Whether what work() did still counts when the task is tried again after finish() failed with a conflict.
    virtual bool outlastsConflict() const { return false; }
};

std::unique_ptr<Job> createJob(const Task& task, Storage& storage);
std::unique_ptr<Job> createUploadJob(const Task& task, Storage& storage);
std::unique_ptr<Job> createDownloadJob(const Task& task, Storage& storage);

/// Where a file's task writes until it is done. This follows from the task, so it is found again after a kill.
QString stagingPathOf(const Task& task, const Storage& storage);
/// Removes what a service that was killed wrote for this task outside its own folder.
void removeLeftovers(const Task& task, const Storage& storage);

} // namespace service
