/*
 * Runs a task on a thread pool and reports its end through a future, whose watcher calls back on
 * the receiver's thread.
 */
#include "platform/runtime/background.h"

#include <QFutureInterface>
#include <QFutureWatcher>
#include <QThreadPool>

namespace qzr::detail {

void runInBackground(QObject* receiver, std::function<void()> task, std::function<void()> done, QThreadPool* pool)
{
    QFutureInterface<void> promise(QFutureInterfaceBase::Started);

    // The watcher dies with the receiver, and with it the delivery.
    auto* watcher = new QFutureWatcher<void>(receiver);
    QObject::connect(watcher, &QFutureWatcherBase::finished, receiver, [watcher, done = std::move(done)] {
        // Unparented first, so that a callback that deletes the receiver does not delete the
        // watcher in the middle of its own signal.
        watcher->setParent(nullptr);
        watcher->deleteLater();
        done();
    });
    // Set after connecting, so that the finished signal cannot be missed.
    watcher->setFuture(promise.future());

    runInPool(
        [promise, task = std::move(task)]() mutable {
            task();
            // Comes after the task, so what it stored is there before the callback runs.
            promise.reportFinished();
        },
        pool);
}

void runInPool(std::function<void()> task, QThreadPool* pool)
{
    (pool ? pool : QThreadPool::globalInstance())->start(std::move(task));
}

} // namespace qzr::detail
