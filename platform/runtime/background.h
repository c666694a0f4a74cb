#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

class QThreadPool;

namespace qzr {

namespace detail {
void runInBackground(QObject* receiver, std::function<void()> task, std::function<void()> done, QThreadPool* pool);
void runInPool(std::function<void()> task, QThreadPool* pool);
} // namespace detail

/// Runs \a task on a pool thread, then calls \a done with its result on the thread of \a receiver, if that still
/// lives. The task must own what it uses. Call this on the receiver's thread; a null \a pool is the global one.
template <typename Task, typename Done>
void runInBackground(QObject* receiver, Task task, Done done, QThreadPool* pool = nullptr)
{
    using Result = std::invoke_result_t<Task>;
    if constexpr (std::is_void_v<Result>) {
        detail::runInBackground(receiver, std::move(task), std::move(done), pool);
    } else {
        auto result = std::make_shared<std::optional<Result>>();
        detail::runInBackground(
            receiver, [result, task = std::move(task)]() mutable { result->emplace(task()); },
            [result, done = std::move(done)]() mutable { done(std::move(**result)); }, pool);
    }
}

/// Lets go of \a doomed on a pool thread: the many small allocations of a long list are freed there, where they keep
/// no window waiting. What it holds must be free to go on any thread, as texts, dates and numbers are.
template <typename Value>
void releaseInBackground(Value doomed, QThreadPool* pool = nullptr)
{
    auto held = std::make_shared<Value>(std::move(doomed));
    detail::runInPool([held = std::move(held)]() mutable { held.reset(); }, pool);
}

} // namespace qzr
