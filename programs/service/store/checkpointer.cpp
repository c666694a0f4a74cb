#include "programs/service/store/checkpointer.h"

#include "programs/service/failure.h"

#include <QFile>
#include <QObject>

#include <sqlite3.h>

#include <utility>

namespace service {
namespace {

/// Copies back what the log holds, without waiting for a lock. Another copy that runs already is no failure: it does
/// the same.
bool copiedBack(sqlite3* connection, const char* database, int* logged, int* copied)
{
    const int result = sqlite3_wal_checkpoint_v2(connection, database, SQLITE_CHECKPOINT_PASSIVE, logged, copied);
    return result == SQLITE_OK || result == SQLITE_BUSY;
}

void logCheckpointFailure(sqlite3* connection)
{
    logFailure({ErrorCode::Failed, QObject::tr("The list of files could not be written back into its file: %1.")
                                       .arg(QString::fromUtf8(sqlite3_errmsg(connection)))});
}

} // namespace

Checkpointer::Checkpointer(sqlite3* writer, const QString& path)
    : m_writer(writer)
    , m_path(QFile::encodeName(path))
{
    // Replaces SQLite's own checkpoint after a commit.
    sqlite3_wal_hook(m_writer, &Checkpointer::onCommit, this);
    m_thread = std::thread([this] { run(); });
}

Checkpointer::~Checkpointer()
{
    sqlite3_wal_hook(m_writer, nullptr, nullptr);
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

int Checkpointer::onCommit(void* self, sqlite3* writer, const char* database, int pages)
{
    auto* checkpointer = static_cast<Checkpointer*>(self);
    if (pages >= kBackstopPages) {
        if (!copiedBack(writer, database, nullptr, nullptr))
            logCheckpointFailure(writer);
    } else if (pages >= kPages) {
        {
            const std::lock_guard lock(checkpointer->m_mutex);
            checkpointer->m_asked = true;
        }
        checkpointer->m_wake.notify_one();
    }
    // What the commit did stands, whatever the checkpoint did.
    return SQLITE_OK;
}

// A passive copy takes no lock that the writer or a reader would wait for. What the writer commits meanwhile is copied
// in another round, so that the log is all in the file once the writer pauses, and starts over with its next commit. A
// round that copies nothing new waits for the next commit: a reader holds on to what is left.
void Checkpointer::copyBack(sqlite3* connection)
{
    int copied = -1;
    while (true) {
        int logged = 0;
        const int before = std::exchange(copied, 0);
        if (!copiedBack(connection, nullptr, &logged, &copied)) {
            logCheckpointFailure(connection);
            return;
        }
        if (copied >= logged || copied <= before)
            return;
    }
}

void Checkpointer::run()
{
    sqlite3* connection = nullptr;
    // A checkpoint copies what the connection sees of the log, which it sees once it has read from the file. Its syncs
    // are those of a commit.
    if (sqlite3_open_v2(m_path.constData(), &connection, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK
        || sqlite3_exec(connection, "PRAGMA synchronous = FULL; SELECT count(*) FROM sqlite_schema", nullptr, nullptr,
                        nullptr)
               != SQLITE_OK) {
        logCheckpointFailure(connection);
        sqlite3_close(connection);
        // The writer then copies back after its backstop only.
        return;
    }
    std::unique_lock lock(m_mutex);
    while (true) {
        m_wake.wait(lock, [this] { return m_asked || m_stopping; });
        if (m_stopping)
            break;
        m_asked = false;
        lock.unlock();
        copyBack(connection);
        lock.lock();
    }
    lock.unlock();
    sqlite3_close(connection);
}

} // namespace service
