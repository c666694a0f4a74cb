#pragma once

#include <QString>

#include <chrono>

namespace os {

/// A lock that the processes of one user know by name. It is held until it is released, destroyed or its process
/// ends, so a crash leaves nothing stale. Two objects exclude each other within one process too.
class NamedLock
{
public:
    enum class Result { Acquired, HeldByAnother, Failed };

    explicit NamedLock(const QString& name);
    ~NamedLock();
    Q_DISABLE_COPY_MOVE(NamedLock)

    /// Does not wait for another holder.
    Result tryAcquire();
    /// Blocks while another holds the lock, but no longer than \a patience.
    Result acquire(std::chrono::milliseconds patience);
    void release();
    bool isAcquired() const { return m_descriptor >= 0; }

    /// Whether anybody holds the lock. Asking never makes another's tryAcquire() fail.
    static bool exists(const QString& name);

private:
    const QString m_name;
    int m_descriptor = -1;
};

} // namespace os
