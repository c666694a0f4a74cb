#include "programs/service/methods/reader_pool.h"

#include "programs/service/service.h"

#include <cmath>

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

namespace service {
namespace {

constexpr auto kWatchAfterWork = std::chrono::microseconds(250);

/// A reader's answer to one call, which the answering thread waits a moment for, and which is posted to it otherwise.
struct Outcome
{
    enum State { Awaited, Done, NotAwaited };

    std::atomic<int> state = Awaited;
    bool ok = true;
    std::string payload;
    /// The payload as its client is sent it, when the call's server made that.
    std::string framed;

    void answer(const cloud::Call& call)
    {
        if (framed.empty())
            call.answer(ok, payload);
        else
            call.answerFramed(std::move(framed));
    }
};

/// Runs \a work over \a reader, null where the store could not be opened; false, with the failure in \a payload, when
/// it fails.
bool readOn(Reader* reader, const cloud::Call& call, const Account::Owner& owner,
            const std::function<std::string(Reader&)>& work, std::string& payload)
{
    try {
        if (!reader)
            throw Failure{ErrorCode::Failed, Service::tr("The list of files cannot be read.")};
        reader->read(owner, [&] { payload = work(*reader); });
        return true;
    } catch (const Failure& failure) {
        logFailure({failure.code, call.name() + ": " + failure.message});
        payload = cloud::encodeFailure(static_cast<int>(failure.code), failure.message);
        return false;
    }
}

/// Most reads take less, and answering them at once spares two wakes of a thread.
constexpr auto kAwaitReader = std::chrono::microseconds(250);

/// The niceness of the busy clients' threads: beside a thread of the usual niceness, the system gives one of them a
/// seventieth of a processor's time.
constexpr int kBusyNiceness = 19;

/// Has the system run the calling thread after the service's other threads wherever they want the same processor.
void giveWay()
{
    ::setpriority(PRIO_PROCESS, ::gettid(), kBusyNiceness);
}

} // namespace

ReaderPool::ReaderPool(const Reader::Paths& paths)
    : m_paths(paths)
{
}

ReaderPool::~ReaderPool()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    for (Threads& lane : m_lanes)
        lane.wake.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
}

bool ReaderPool::run(const Caller& caller, Job job)
{
    std::vector<std::thread> ended;
    bool quiet = false;
    {
        const std::lock_guard lock(m_mutex);
        ended = tidy();
        Share& share = m_shares[caller.get()];
        if (!share.caller)
            share.caller = caller;
        share.jobs.emplace_back(++m_sequence, std::move(job));
        const Lane lane = laneOf(share, Clock::now());
        quiet = lane == Quiet;
        ++m_waitingJobs;
        ++m_waiting;
        callOn(lane);
    }
    for (std::thread& thread : ended)
        thread.join();
    return quiet;
}

void ReaderPool::callOn(Lane lane)
{
    Threads& threads = m_lanes[lane];
    const Clock::time_point now = Clock::now();
    size_t waiting = 0;
    for (const auto& entry : m_shares) {
        if (laneOf(entry.second, now) == lane)
            waiting += entry.second.jobs.size();
    }
    if (waiting > threads.idle && threads.live < mostThreads(lane)) {
        m_threads.emplace_back(&ReaderPool::serve, this, lane);
        ++threads.live;
    }
    threads.wake.notify_one();
}

std::vector<std::thread> ReaderPool::tidy()
{
    std::vector<std::thread> ended;
    for (const std::thread::id id : std::exchange(m_ended, {})) {
        const auto thread = std::ranges::find(m_threads, id, &std::thread::get_id);
        ended.push_back(std::move(*thread));
        m_threads.erase(thread);
    }
    const Clock::time_point now = Clock::now();
    std::erase_if(m_shares, [&](const auto& entry) {
        const Share& share = entry.second;
        // Whoever else held the caller has gone: it will send nothing more.
        return share.jobs.empty() && share.running.empty()
               && (share.caller.use_count() == 1 || now - share.usedAt > kUseRemembered);
    });
    return ended;
}

double ReaderPool::useOf(const Share& share, Clock::time_point now)
{
    double use = pastUseOf(share, now);
    for (const Clock::time_point started : share.running)
        use += std::chrono::duration<double>(now - started).count();
    return use;
}

double ReaderPool::pastUseOf(const Share& share, Clock::time_point now)
{
    return share.use * std::exp2(-std::chrono::duration<double>(now - share.usedAt) / kUseHalfLife);
}

ReaderPool::Lane ReaderPool::laneOf(const Share& share, Clock::time_point now)
{
    return useOf(share, now) > kBusyUse ? Busy : Quiet;
}

size_t ReaderPool::mostThreads(Lane lane)
{
    static const size_t busy = std::clamp<size_t>(std::thread::hardware_concurrency() / 8, 2, kMostThreads / 2);
    return lane == Busy ? busy : kMostThreads - busy;
}

ReaderPool::Share* ReaderPool::next(Lane lane)
{
    const Clock::time_point now = Clock::now();
    Share* chosen = nullptr;
    double chosenUse = 0;
    for (auto& [caller, share] : m_shares) {
        if (share.jobs.empty() || share.running.size() >= kMostForOneClient || caller->isBehind())
            continue;
        const double use = useOf(share, now);
        if (laneOf(share, now) != lane)
            continue;
        const auto rank = std::tuple(share.running.size(), use, share.jobs.front().first);
        if (!chosen || rank < std::tuple(chosen->running.size(), chosenUse, chosen->jobs.front().first)) {
            chosen = &share;
            chosenUse = use;
        }
    }
    return chosen;
}

void ReaderPool::serve(Lane lane)
{
    // Without privileges a thread's priority can only be lowered, so the busy clients' threads are never the others'.
    if (lane == Busy)
        giveWay();
    std::optional<Reader> reader;
    try {
        reader.emplace(m_paths);
    } catch (const Failure& failure) {
        logFailure(failure);
    }
    const bool idled = serveJobs(lane, reader ? &*reader : nullptr);
    reader.reset();
    // What the jobs of a busy while left free goes back to the system.
    if (idled)
        ::malloc_trim(0);
    const std::lock_guard lock(m_mutex);
    if (!m_stopping)
        m_ended.push_back(std::this_thread::get_id());
}

bool ReaderPool::serveJobs(Lane lane, Reader* reader)
{
    Threads& threads = m_lanes[lane];
    for (;;) {
        // Calls tend to follow each other closely: a thread that has just been busy looks for the next for a moment
        // before it sleeps, which spares waking it.
        const auto deadline = Clock::now() + kWatchAfterWork;
        while (m_waiting.load() == 0 && !m_stopping && Clock::now() < deadline)
            std::this_thread::yield();
        std::unique_lock lock(m_mutex);
        ++threads.idle;
        Share* share = nullptr;
        const Clock::time_point idleSince = Clock::now();
        bool watching = false;
        while (!m_stopping && !(share = next(lane))) {
            // Nothing tells when a client that is behind reads on, or when a busy one has been quiet long enough, so
            // one idle thread of the lane looks at the calls that wait again now and then; one that a thread of the
            // other lane is to take gets one where there is none. The others sleep until a call comes: a dozen idle
            // threads that all looked would wake a thousand times a second while busy clients' calls wait, each
            // time taking the lock that the answering thread hands every call on under.
            if (!threads.watched)
                threads.watched = watching = true;
            const Lane other = lane == Quiet ? Busy : Quiet;
            if (watching && m_waitingJobs > 0 && std::ranges::any_of(m_shares, [&](const auto& entry) {
                    const Share& waiting = entry.second;
                    return !waiting.jobs.empty() && waiting.running.size() < kMostForOneClient
                           && !entry.first->isBehind() && laneOf(waiting, Clock::now()) == other;
                })) {
                callOn(other);
            }
            const auto patience = watching && m_waitingJobs > 0 ? kLookAgainAtBehind : kThreadLife;
            if (threads.wake.wait_for(lock, patience) == std::cv_status::timeout && m_waitingJobs == 0
                && Clock::now() - idleSince >= kThreadLife) {
                if (watching)
                    threads.watched = false;
                --threads.idle;
                --threads.live;
                return true;
            }
        }
        --threads.idle;
        if (watching) {
            threads.watched = false;
            // Another idle thread, if there is one, watches in its place.
            threads.wake.notify_one();
        }
        if (m_stopping)
            return false;
        Job job = std::move(share->jobs.front().second);
        share->jobs.pop_front();
        --m_waitingJobs;
        --m_waiting;
        const Clock::time_point started = Clock::now();
        share->running.push_back(started);
        const Caller caller = share->caller;
        lock.unlock();

        job(reader);
        job = nullptr;
        const Clock::time_point ended = Clock::now();

        lock.lock();
        // A share is kept while it has a job running.
        Share& done = m_shares.at(caller.get());
        done.running.erase(std::ranges::find(done.running, started));
        done.use = pastUseOf(done, ended) + std::chrono::duration<double>(ended - started).count();
        done.usedAt = ended;
        // Its next call may now be one for the other lane.
        if (!done.jobs.empty() && laneOf(done, ended) != lane)
            callOn(lane == Quiet ? Busy : Quiet);
    }
}

void MethodTable::read(const cloud::Call& call, std::function<std::string(Reader&)> work) const
{
    const auto outcome = std::make_shared<Outcome>();
    const bool quiet =
        m_readers->run(call.caller(), [call, outcome, work = std::move(work), owner = m_service.account.owner(),
                                       service = &m_service](Reader* reader) {
            outcome->ok = readOn(reader, call, owner, work, outcome->payload);
            outcome->framed = call.frame(outcome->ok, outcome->payload);
            if (!outcome->framed.empty())
                outcome->payload = {};
            if (int awaited = Outcome::Awaited; outcome->state.compare_exchange_strong(awaited, Outcome::Done))
                return;
            // The call belongs to the answering thread. Until it hands the answer on, the answer counts as unread.
            const qint64 size = qint64(outcome->payload.size() + outcome->framed.size());
            call.caller()->addUnsent(size);
            QMetaObject::invokeMethod(
                service,
                [call, outcome, size] {
                    outcome->answer(call);
                    call.caller()->addUnsent(-size);
                },
                Qt::QueuedConnection);
        });

    // A busy client's calls are long ones or many: waiting for them would only keep the others' from this thread.
    const auto deadline = std::chrono::steady_clock::now() + (quiet ? kAwaitReader : std::chrono::microseconds(0));
    while (outcome->state.load() == Outcome::Awaited && std::chrono::steady_clock::now() < deadline) { }
    if (int awaited = Outcome::Awaited; !outcome->state.compare_exchange_strong(awaited, Outcome::NotAwaited))
        outcome->answer(call);
}

void MethodTable::readHere(const cloud::Call& call, std::function<std::string(Reader&)> work) const
{
    if (!m_here) {
        try {
            m_here = std::make_unique<Reader>(m_readers->paths());
        } catch (const Failure& failure) {
            logFailure(failure);
        }
    }
    std::string payload;
    const bool ok = readOn(m_here.get(), call, m_service.account.owner(), work, payload);
    call.answer(ok, payload);
}

std::string MethodTable::nothingToTell()
{
    return cloud::encode(StatusResult());
}

} // namespace service
