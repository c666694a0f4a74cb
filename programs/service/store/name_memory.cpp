#include "programs/service/store/name_memory.h"

#include "platform/os/memory.h"
#include "platform/runtime/background.h"
#include "platform/runtime/name_match.h"
#include "programs/service/store/database.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

namespace service::names {

/// The index's rows as one reading of the store found them, largest key first: the folded names one after the other,
/// each followed by a line break, which no name holds, so that one search of the text finds the next name that holds
/// a word.
struct InMemory::Names
{
    Mark mark = 0;
    std::vector<qint64> keys;
    /// Where each name's line break lies in the text.
    std::vector<quint32> ends;
    std::string text;
};

namespace {

std::shared_ptr<const InMemory::Names> readNames(const QString& path, InMemory::Mark mark)
{
    auto names = std::make_shared<InMemory::Names>();
    names->mark = mark;
    try {
        Database store(path, Database::Use::Read);
        store.snapshot([&] {
            // Room for all at once: the copy takes no more memory than it holds, and leaves none behind as it grows.
            store.each("SELECT count(*), total(length(CAST(folded AS BLOB))) FROM name_index", {},
                       [&](const Database::Row& row) {
                           const qint64 rows = row.value(0).toLongLong();
                           names->keys.reserve(size_t(rows));
                           names->ends.reserve(size_t(rows));
                           names->text.reserve(size_t(rows + row.value(1).toLongLong()));
                       });
            store.each("SELECT key, folded FROM name_index ORDER BY key DESC", {}, [&](const Database::Row& row) {
                names->keys.push_back(row.value(0).toLongLong());
                names->text.append(row.text(1));
                names->ends.push_back(quint32(names->text.size()));
                names->text.push_back('\n');
            });
        });
    } catch (const Failure& failure) {
        logFailure(failure);
        return nullptr;
    }
    // What the reading's connection held goes back to the system.
    os::releaseFreeMemory();
    // The places of the line breaks are counted in 32 bits, which the names of any store leave room for.
    if (names->text.size() > std::numeric_limits<quint32>::max())
        return nullptr;
    return names;
}

} // namespace

InMemory::InMemory(Database& writer)
    : m_writer(writer)
{
    m_still.setSingleShot(true);
    m_still.setInterval(kStill);
    connect(&m_still, &QTimer::timeout, this, &InMemory::lookAgain);
    m_writer.whenNamesChange([this] { changing(); });
    readAgain();
}

InMemory::~InMemory()
{
    m_writer.whenNamesChange({});
}

bool InMemory::isCurrent() const
{
    const std::lock_guard lock(m_mutex);
    return m_names && m_names->mark == m_mark.load();
}

std::optional<QVector<qint64>> InMemory::page(Mark mark, const qzr::NameMatch& match, int offset, int count) const
{
    std::shared_ptr<const Names> names;
    {
        const std::lock_guard lock(m_mutex);
        names = m_names;
    }
    // The reader's snapshot, taken after the mark, holds the copy's names only when no change has begun since: a
    // change that was over before the mark was committed before it.
    if (!names || names->mark != mark || m_mark.load() != mark || match.isEmpty())
        return std::nullopt;
    // The longest word, which the fewest names hold, is looked for in the text; the others in the names that hold it.
    const std::string& first = match.foldedWords().front();
    QVector<qint64> keys;
    const char* const text = names->text.data();
    const size_t size = names->text.size();
    auto entry = names->ends.begin();
    size_t from = 0;
    int skipped = 0;
    while (keys.size() < count && from < size) {
        const void* found = ::memmem(text + from, size - from, first.data(), first.size());
        if (!found)
            break;
        // The names that hold the word lie close to one another, or the text between them was passed over at once.
        const auto at = quint32(static_cast<const char*>(found) - text);
        while (*entry < at)
            ++entry;
        const size_t index = size_t(entry - names->ends.begin());
        const size_t begin = index == 0 ? 0 : names->ends[index - 1] + 1;
        if (match.holdsAll(std::string_view(text + begin, *entry - begin), 1)) {
            if (skipped < offset)
                ++skipped;
            else
                keys << names->keys[index];
        }
        from = size_t(*entry) + 1;
        ++entry;
    }
    return keys;
}

void InMemory::changing()
{
    m_changedLately = true;
    if (m_mark.load() % 2 != 0)
        return;
    ++m_mark;
    {
        // Behind the store from now on, the copy is of no more use.
        const std::lock_guard lock(m_mutex);
        m_names.reset();
    }
    m_still.start();
}

void InMemory::lookAgain()
{
    // Back in the event loop, with nothing changed for a while, the writer has ended the statements and the
    // transaction that made the changes. While it goes on changing names, this look now and then is all they cost.
    if (std::exchange(m_changedLately, false) || m_writer.inTransaction()) {
        m_still.start();
        return;
    }
    ++m_mark;
    readAgain();
}

void InMemory::readAgain()
{
    const Mark mark = m_mark.load();
    if (m_reading || mark % 2 != 0)
        return;
    m_reading = true;
    // Taken after the mark, the reading's snapshot holds the names as they stood then, unless a change begins before
    // it is done.
    qzr::runInBackground(
        this, [path = m_writer.path(), mark] { return readNames(path, mark); },
        [this](const std::shared_ptr<const Names>& names) {
            m_reading = false;
            if (names && names->mark == m_mark.load()) {
                const std::lock_guard lock(m_mutex);
                m_names = names;
            } else if (names) {
                // The names changed meanwhile; once they are still, they are read again.
                readAgain();
            }
        });
}

} // namespace service::names
