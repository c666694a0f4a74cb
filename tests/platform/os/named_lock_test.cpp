/*
 * Checks that a named lock has one holder at a time, ends with its holder and can be asked about
 * without being taken.
 */
#include "platform/os/named_lock.h"
#include "platform/os/paths.h"
#include "support/base/runner.h"

#include <QDir>
#include <QFileInfo>

#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using os::NamedLock;

class NamedLockTest : public QObject
{
    Q_OBJECT

private slots:
    void excludesOthersUntilReleased()
    {
        NamedLock first("key");
        NamedLock second("key");
        // Making the objects takes nothing; only tryAcquire() does. The second one is refused
        // although it is in the same process, so the lock belongs to the object.
        QVERIFY(!NamedLock::exists("key"));
        QCOMPARE(first.tryAcquire(), NamedLock::Result::Acquired);
        QVERIFY(NamedLock::exists("key"));
        QCOMPARE(second.tryAcquire(), NamedLock::Result::HeldByAnother);
        first.release();
        QCOMPARE(second.tryAcquire(), NamedLock::Result::Acquired);
    }

    void aKilledHolderLeavesNothing()
    {
        const pid_t holder = ::fork();
        if (holder == 0) {
            NamedLock lock("crash");
            lock.tryAcquire();
            ::pause();
        }
        // The child may not have the lock yet when fork() returns, so the parent waits to see it
        // before killing. Reaping the child then makes sure that it has ended before the last
        // check.
        QVERIFY(test::waitFor([] { return NamedLock::exists("crash"); }));
        ::kill(holder, SIGKILL);
        ::waitpid(holder, nullptr, 0);
        QVERIFY(!NamedLock::exists("crash"));
    }

    void askingDoesNotDisturbAcquiring()
    {
        std::jthread asker([](std::stop_token stop) {
            while (!stop.stop_requested())
                NamedLock::exists("busy");
        });
        // Each lock is a temporary that lets go at the end of its comparison, so the next round
        // can acquire. If exists() took the lock even for a moment, a round could find it held by
        // another.
        for (int i = 0; i < 500; ++i)
            QCOMPARE(NamedLock("busy").tryAcquire(), NamedLock::Result::Acquired);
    }

    void namesStayInThePrivateFolder()
    {
        const QString folder = os::paths::runtimeDir();
        // The mask 0x77 covers the rights of the group and of others, none of which may be set.
        QCOMPARE(QFile::permissions(folder) & 0x77, QFile::Permissions());
        for (const QString& name : {QString("../out"), QString(".."), QString(), QString(300, 'x')}) {
            const QString path = os::paths::runtimeFile(name);
            QCOMPARE(QFileInfo(QDir::cleanPath(path)).path(), folder);
            QVERIFY(path.size() <= 107);
        }
    }
};

NARVBOX_TEST(NamedLockTest)
#include "named_lock_test.moc"
