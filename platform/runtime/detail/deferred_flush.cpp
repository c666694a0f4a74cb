#include "platform/runtime/detail/deferred_flush.h"

#include <QCoreApplication>

#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

namespace qzr::detail {
namespace {

struct Instances
{
    std::mutex mutex;
    std::vector<DeferredFlush*> all;
};

Instances& instances()
{
    static auto* const list = [] {
        qAddPostRoutine(&DeferredFlush::flushAll);
        return new Instances;
    }();
    return *list;
}

} // namespace

DeferredFlush::DeferredFlush(std::chrono::milliseconds delay, std::function<void()> flush)
    : m_delay(delay)
    , m_flush(std::move(flush))
{
    const std::scoped_lock lock(instances().mutex);
    instances().all.push_back(this);
    // Registered for each owner, so that it runs ahead of the destructors of the Qt statics which that owner has used.
    std::atexit(&DeferredFlush::flushAll);
}

void DeferredFlush::request()
{
    if (m_requested.exchange(true))
        return;
    std::thread([this] {
        std::this_thread::sleep_for(m_delay);
        m_requested = false;
        m_flush();
    }).detach();
}

void DeferredFlush::flushAll()
{
    std::unique_lock lock(instances().mutex);
    const std::vector<DeferredFlush*> all = instances().all;
    lock.unlock();
    for (const DeferredFlush* instance : all)
        instance->m_flush();
}

} // namespace qzr::detail
