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
/// and one that leaves its answers unread gets no more done until it reads on.
///
/// A client whose calls have lately taken more of the threads' time than a few short ones would is busy. Its calls run
/// on threads of their own, one for every eight processors and at least two, at the lowest priority: a thread of the
/// usual priority that wakes beside them, such as the answering thread or a reader of another client's call, runs
/// before them. The others' short calls thus wait neither for a thread nor for a processor behind however many long
/// calls, which still have whatever the service's other threads leave of its time. So few, because on a machine that is
/// busy with other work, all that the long calls cost, with what sending and reading their answers costs beside them,
/// is taken from what the others' calls get of the processors; and two, so that a client of short calls that counts as
/// busy for a moment, such as one whose calls waited for a processor, has a thread beside a greedy client's long call.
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

    /// Where its readers find the store.
    const Reader::Paths& paths() const { return m_paths; }

    /// True when the caller is not busy, so that its call is likely to be done in a moment.
    bool run(const Caller& caller, Job job);

private:
    using Clock = std::chrono::steady_clock;

    /// The threads that a client's calls run on: those of the busy clients, or the others'. A thread is of one lane
    /// for its life, and takes the calls of the clients that are in its lane as it looks for one.
    enum Lane { Quiet, Busy, kLanes };

    struct Threads
    {
        std::condition_variable wake;
        /// Threads that have no job.
        size_t idle = 0;
        /// Threads that have not decided to end.
        size_t live = 0;
        /// Whether one of the idle threads looks at the calls that wait now and then; the others sleep until woken.
        bool watched = false;
    };

    /// What a client has asked for and is being given. Kept while it has calls waiting or running, and a little
    /// after, so that its time is remembered between calls.
    struct Share
    {
        Caller caller;
        std::deque<std::pair<quint64, Job>> jobs;
        /// When each of the client's calls that run began.
        std::vector<Clock::time_point> running;
        /// Threads' time lately given, in seconds, halved every kUseHalfLife.
        double use = 0;
        Clock::time_point usedAt;
    };

    void serve(Lane lane);
    /// True when the thread ends for want of work.
    bool serveJobs(Lane lane, Reader* reader);
    /// The share whose job comes next on a thread of \a lane, or none; under the lock.
    Share* next(Lane lane);
    /// What the client's calls have taken of the threads' time lately, those that run included.
    static double useOf(const Share& share, Clock::time_point now);
    /// The same of the calls that have ended.
    static double pastUseOf(const Share& share, Clock::time_point now);
    static Lane laneOf(const Share& share, Clock::time_point now);
    /// Under the lock: wakes a thread of the lane for a call that waits, or adds one where none is free.
    void callOn(Lane lane);
    /// How many threads a lane may have.
    static size_t mostThreads(Lane lane);
    /// Under the lock: hands out the threads that have ended, to be joined without it, and forgets shares done with.
    std::vector<std::thread> tidy();

    const Reader::Paths m_paths;
    std::mutex m_mutex;
    std::unordered_map<const cloud::Caller*, Share> m_shares;
    quint64 m_sequence = 0;
    size_t m_waitingJobs = 0;
    /// The jobs that wait, for threads that watch for them without the lock.
    std::atomic<size_t> m_waiting = 0;
    Threads m_lanes[kLanes];
    std::atomic<bool> m_stopping = false;
    std::vector<std::thread> m_threads;
    std::vector<std::thread::id> m_ended;
};

} // namespace service
