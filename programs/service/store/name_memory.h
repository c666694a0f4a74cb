#pragma once

#include <QObject>
#include <QTimer>
#include <QVector>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>

namespace qzr {
class NameMatch;
}

namespace service {

class Database;

namespace names {

/// A copy of the index of names in memory, for the readers' searches: a page of a search that the store would read
/// name by name, all 200,000 of them for a word that few names hold, is found in the copy in a few milliseconds at any
/// offset. The writer's changes of names make it no dearer: each change leaves the copy behind the store, and it is
/// read anew in the background once the names have been still for a moment. Until then, and for a reader whose
/// snapshot may hold other names than the copy, the store is searched itself. It keeps the folded names alone, in the
/// order of the pages, and a page reads them from the newest on until it is full: a reading of a few megabytes, quick
/// enough that no index of their pieces is made at each reading of the copy.
///
/// Made and destroyed on the thread of the writer, whose event loop it needs, and read from any thread.
class InMemory : public QObject
{
public:
    /// Where the names stand: odd while a change of the writer's is not over. Taken ahead of a reader's snapshot, it
    /// tells whether a copy holds that snapshot's names.
    using Mark = quint64;

    /// How long the names stay unchanged, at least, before they are read again: between one and two of these.
    static constexpr std::chrono::milliseconds kStill{500};

    /// Follows the changes of \a writer's names and reads them at once.
    explicit InMemory(Database& writer);
    ~InMemory() override;
    Q_DISABLE_COPY_MOVE(InMemory)

    Mark mark() const { return m_mark.load(); }
    /// Whether the copy holds the names as they stand now.
    bool isCurrent() const;

    /// The keys of the index's rows, largest first, whose names \a match takes; \a count of them after the first
    /// \a offset. Nothing unless the copy holds the names of a snapshot that was taken after this gave \a mark, and
    /// before now.
    std::optional<QVector<qint64>> page(Mark mark, const qzr::NameMatch& match, int offset, int count) const;

    struct Names;

private:
    void changing();
    void lookAgain();
    void readAgain();

    Database& m_writer;
    std::atomic<Mark> m_mark{0};
    mutable std::mutex m_mutex;
    std::shared_ptr<const Names> m_names;
    QTimer m_still;
    /// Whether the writer has changed names since the timer was last started.
    bool m_changedLately = false;
    bool m_reading = false;
};

} // namespace names
} // namespace service
