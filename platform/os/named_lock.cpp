#include "platform/os/named_lock.h"

#include "platform/os/paths.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QScopeGuard>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

namespace os {
namespace {

int openLockFile(const QString& name, int flags)
{
    const QString path = paths::runtimeFile(name + ".lock");
    return ::open(QFile::encodeName(path), flags | O_RDWR | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
}

} // namespace

NamedLock::NamedLock(const QString& name)
    : m_name(name)
{
}

NamedLock::~NamedLock()
{
    release();
}

NamedLock::Result NamedLock::tryAcquire()
{
    if (isAcquired())
        return Result::Acquired;
    const int descriptor = openLockFile(m_name, O_CREAT);
    if (descriptor < 0)
        return Result::Failed;
    auto closeUnlessKept = qScopeGuard([descriptor] { ::close(descriptor); });

    // A holder locks exclusively. exists() takes a shared lock for an instant, which is worth waiting out.
    while (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK)
            return Result::Failed;
        if (::flock(descriptor, LOCK_SH | LOCK_NB) != 0)
            return Result::HeldByAnother;
        ::flock(descriptor, LOCK_UN);
        ::usleep(100 + ::getpid() % 400);
    }
    closeUnlessKept.dismiss();
    m_descriptor = descriptor;
    return Result::Acquired;
}

NamedLock::Result NamedLock::acquire(std::chrono::milliseconds patience)
{
    const QDeadlineTimer deadline(patience);
    Result result = tryAcquire();
    for (; result == Result::HeldByAnother && !deadline.hasExpired(); result = tryAcquire())
        ::usleep(1000);
    return result;
}

void NamedLock::release()
{
    if (!isAcquired())
        return;
    // A child between fork and exec shares the descriptor, so closing alone might not unlock.
    ::flock(m_descriptor, LOCK_UN);
    ::close(std::exchange(m_descriptor, -1));
}

bool NamedLock::exists(const QString& name)
{
    const int descriptor = openLockFile(name, 0);
    if (descriptor < 0)
        return false;
    const bool held = ::flock(descriptor, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::flock(descriptor, LOCK_UN);
    ::close(descriptor);
    return held;
}

} // namespace os
