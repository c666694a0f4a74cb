#include "programs/service/methods/reader_pool.h"

#include "programs/service/service.h"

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
};

/// Most reads take less, and answering them at once spares two wakes of a thread.
constexpr auto kAwaitReader = std::chrono::microseconds(250);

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
    m_wake.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
}

void ReaderPool::run(Job job)
{
    {
        const std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
        ++m_waiting;
        if (m_jobs.size() > m_idle && m_threads.size() < kMostThreads)
            m_threads.emplace_back(&ReaderPool::serve, this);
    }
    m_wake.notify_one();
}

void ReaderPool::serve()
{
    std::optional<Reader> reader;
    try {
        reader.emplace(m_paths);
    } catch (const Failure& failure) {
        logFailure(failure);
    }
    for (;;) {
        // Calls tend to follow each other closely: a thread that has just been busy looks for the next for a moment
        // before it sleeps, which spares waking it.
        const auto deadline = std::chrono::steady_clock::now() + kWatchAfterWork;
        while (m_waiting.load() == 0 && !m_stopping && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        Job job;
        {
            std::unique_lock lock(m_mutex);
            ++m_idle;
            m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            --m_idle;
            if (m_stopping)
                return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
            --m_waiting;
        }
        job(reader ? &*reader : nullptr);
    }
}

void MethodTable::read(const cloud::Call& call, std::function<std::string(Reader&)> work) const
{
    const auto outcome = std::make_shared<Outcome>();
    m_readers->run([call, outcome, work = std::move(work), owner = m_service.account.owner(),
                    service = &m_service](Reader* reader) {
        try {
            if (!reader)
                throw Failure{ErrorCode::Failed, Service::tr("The list of files cannot be read.")};
            reader->read(owner, [&] { outcome->payload = work(*reader); });
        } catch (const Failure& failure) {
            logFailure({failure.code, call.name() + ": " + failure.message});
            outcome->ok = false;
            outcome->payload = cloud::encodeFailure(static_cast<int>(failure.code), failure.message);
        }
        if (int awaited = Outcome::Awaited; outcome->state.compare_exchange_strong(awaited, Outcome::Done))
            return;
        // The call belongs to the answering thread.
        QMetaObject::invokeMethod(
            service, [call, outcome] { call.answer(outcome->ok, outcome->payload); }, Qt::QueuedConnection);
    });

    const auto deadline = std::chrono::steady_clock::now() + kAwaitReader;
    while (outcome->state.load() == Outcome::Awaited && std::chrono::steady_clock::now() < deadline) { }
    if (int awaited = Outcome::Awaited; !outcome->state.compare_exchange_strong(awaited, Outcome::NotAwaited))
        call.answer(outcome->ok, outcome->payload);
}

std::string MethodTable::nothingToTell()
{
    return cloud::encode(StatusResult());
}

} // namespace service
