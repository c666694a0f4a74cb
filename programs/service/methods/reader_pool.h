#pragma once

#include "programs/service/methods/reader.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace service {

/// The threads on which the methods that only read run, beside the answering thread, each with a Reader of its own.
/// A thread is added whenever every one is busy, up to a limit, so that a short call need not wait behind long ones.
class ReaderPool
{
public:
    /// The reader is null on a thread whose store could not be opened.
    using Job = std::function<void(Reader* reader)>;

    static constexpr size_t kMostThreads = 16;

    explicit ReaderPool(const Reader::Paths& paths);
    /// Waits for the jobs that run; those that wait are dropped.
    ~ReaderPool();
    Q_DISABLE_COPY_MOVE(ReaderPool)

    void run(Job job);

private:
    void serve();

    const Reader::Paths m_paths;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    size_t m_idle = 0;
    /// The jobs that wait, for threads that watch for them without the lock.
    std::atomic<size_t> m_waiting = 0;
    std::atomic<bool> m_stopping = false;
    std::vector<std::thread> m_threads;
};

} // namespace service
