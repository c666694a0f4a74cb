#pragma once

#include <atomic>
#include <chrono>
#include <functional>

namespace qzr::detail {

/// Lets a buffer gather for a moment and then empties it off the caller's thread. It needs no event loop, and also
/// flushes when the application object or the process ends. Like its owner, it must never be destroyed.
class DeferredFlush
{
public:
    DeferredFlush(std::chrono::milliseconds delay, std::function<void()> flush);

    void request();

    static void flushAll();

private:
    const std::chrono::milliseconds m_delay;
    const std::function<void()> m_flush;
    std::atomic_bool m_requested = false;
};

} // namespace qzr::detail
