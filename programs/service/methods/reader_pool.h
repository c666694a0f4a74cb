#pragma once

#include "platform/cloud/call.h"
#include "programs/service/methods/reader.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace service {

/// The threads on which the methods that only read run, beside the answering thread, each with a Reader of its own.
/// A thread is added whenever every one is busy, up to a limit, and one that has had nothing to do for a while ends.
///
/// The threads are shared out between clients, not calls: a free thread takes the next call of the client that has the
/// fewest of its calls running, and among those of the one that has lately had the least of the threads' time. A
/// client that sends a hundred long calls at once thus delays another's short one by no more than one of its calls,
/// and one that leaves its answers unread gets no more done until it reads on. The calls of busy clients run on half
/// the processors at most, so that the others' short calls and the answering thread always find one.
class ReaderPool
{
public:
    /// The reader is null on a thread whose store could not be opened.
    using Job = std::function<void(Reader* reader)>;
    using Caller = std::shared_ptr<const cloud::Caller>;

    static constexpr size_t kMostThreads = 16;
    /// One client's calls at once: enough to keep its answers coming, and few enough that their answers made together,
    /// such as four folders of 50,000 items listed whole, fit in what may wait for a client that reads them.
    static constexpr size_t kMostForOneClient = 4;
    /// How long a thread waits for work before it ends.
    static constexpr std::chrono::seconds kThreadLife{10};
    /// A client's time counts half as much after this, and not at all after kUseRemembered.
    static constexpr std::chrono::duration<double> kUseHalfLife{1.0};
    static constexpr std::chrono::seconds kUseRemembered{30};
    static constexpr std::chrono::milliseconds kLookAgainAtBehind{10};
    /// Past this much of the threads' time lately, in seconds, a client is busy: its calls are long ones, or many.
    static constexpr double kBusyUse = 0.05;

    explicit ReaderPool(const Reader::Paths& paths);
    /// Waits for the jobs that run; those that wait are dropped.
    ~ReaderPool();
    Q_DISABLE_COPY_MOVE(ReaderPool)

    /// True when the caller is not busy, so that its call is likely to be done in a moment.
    bool run(const Caller& caller, Job job);

private:
    using Clock = std::chrono::steady_clock;

    /// What a client has asked for and is being given. Kept while it has calls waiting or running, and a little
    /// after, so that its time is remembered between calls.
    struct Share
    {
        Caller caller;
        std::deque<std::pair<quint64, Job>> jobs;
        size_t running = 0;
        /// Threads' time lately given, in seconds, halved every kUseHalfLife.
        double use = 0;
        Clock::time_point usedAt;
    };

    void serve();
    /// True when the thread ends for want of work.
    bool serveJobs(Reader* reader);
    /// The share whose job comes next, or none; under the lock.
    Share* next();
    static double useOf(const Share& share, Clock::time_point now);
    /// How many threads the calls of busy clients may have together.
    static size_t mostForBusy();
    /// Under the lock: hands out the threads that have ended, to be joined without it, and forgets shares done with.
    std::vector<std::thread> tidy();

    const Reader::Paths m_paths;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::unordered_map<const cloud::Caller*, Share> m_shares;
    quint64 m_sequence = 0;
    size_t m_waitingJobs = 0;
    /// Threads that have no job.
    size_t m_idle = 0;
    /// Threads that have not decided to end.
    size_t m_live = 0;
    /// The jobs that wait, for threads that watch for them without the lock.
    std::atomic<size_t> m_waiting = 0;
    std::atomic<bool> m_stopping = false;
    std::vector<std::thread> m_threads;
    std::vector<std::thread::id> m_ended;
};

} // namespace service
