#pragma once

#include <QByteArray>
#include <QString>

#include <condition_variable>
#include <mutex>
#include <thread>

struct sqlite3;

namespace service {

/// Copies the store's write-ahead log back into its file on a thread and through a connection of its own, so that the
/// writer, which answers the clients, waits neither for the copy nor for its syncs. A log that grows past the backstop
/// all the same, as it may while a reader holds on to an old snapshot, the writer copies back itself, as SQLite would.
class Checkpointer
{
public:
    /// Follows the commits of \a writer, a connection to the file at \a path in the write-ahead log's mode.
    Checkpointer(sqlite3* writer, const QString& path);
    ~Checkpointer();
    Checkpointer(const Checkpointer&) = delete;
    Checkpointer& operator=(const Checkpointer&) = delete;

    /// The pages of the log after which a copy is started, and after which the writer copies itself.
    static constexpr int kPages = 4096;
    static constexpr int kBackstopPages = 4 * kPages;

private:
    static int onCommit(void* self, sqlite3* writer, const char* database, int pages);
    void run();
    static void copyBack(sqlite3* connection);

    sqlite3* const m_writer;
    const QByteArray m_path;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_asked = false;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace service
