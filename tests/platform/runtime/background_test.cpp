/*
 * Hands work to another thread and checks where each later step lands: the result callback on the
 * receiver's thread, the last release of a value away from the caller's. Neither has happened yet
 * when the call returns, so the checks poll with test::waitFor instead of looking once.
 */
#include "platform/runtime/background.h"
#include "support/base/runner.h"

#include <QThread>
#include <QThreadPool>

#include <atomic>
#include <memory>

class BackgroundTest : public QObject
{
    Q_OBJECT

private slots:
    void deliversOnTheReceiversThread()
    {
        QThread* workedOn = nullptr;
        QThread* deliveredOn = nullptr;
        qzr::runInBackground(this, &QThread::currentThread, [&](QThread* result) {
            workedOn = result;
            deliveredOn = QThread::currentThread();
        });
        QVERIFY(test::waitFor([&] { return deliveredOn; }));
        QVERIFY(workedOn != thread());
        QCOMPARE(deliveredOn, thread());
    }

    void dropsTheResultOfADeadReceiver()
    {
        bool delivered = false;
        auto receiver = std::make_unique<QObject>();
        qzr::runInBackground(
            receiver.get(), [] {}, [&] { delivered = true; });
        // The work ends while the receiver still lives, so its result may already be on the way.
        // Events run only after the receiver is gone, which is when a stray delivery would show.
        QThreadPool::globalInstance()->waitForDone();
        receiver.reset();
        QCoreApplication::processEvents();
        QVERIFY(!delivered);
    }

    void letsGoOfAValueOffTheCallersThread()
    {
        // Atomic because the deleter writes it on another thread while this one polls.
        std::atomic<QThread*> freedOn = nullptr;
        std::shared_ptr<int> value(new int(1), [&](int* gone) {
            freedOn = QThread::currentThread();
            delete gone;
        });
        qzr::releaseInBackground(std::move(value));
        QVERIFY(test::waitFor([&] { return freedOn.load() != nullptr; }));
        QVERIFY(freedOn != thread());
    }
};

NARVBOX_TEST(BackgroundTest)
#include "background_test.moc"
