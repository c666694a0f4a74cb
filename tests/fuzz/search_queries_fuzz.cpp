// The words that a person searches for, in any script: the cloud's search of names through the store's index and its
// copy in memory, the content search's query as a full-text match through the index's tokenizer, and the local
// engine's search of the names in the person's folders. Each finds what a reading of every name or text would find.
//
// The input is the query, and also the name of one more file beside names of many scripts and letter cases, and the
// text of one document.

#include "fuzz/fuzz.h"
#include "platform/localsearch/name_index.h"
#include "platform/runtime/name_match.h"
#include "programs/service/content_index.h"
#include "programs/service/store/name_memory.h"
#include "programs/service/store/name_search.h"
#include "programs/service/store/storage.h"
#include "support/base/odd_names.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <unistd.h>

namespace {

using service::Item;

bool holdsAll(const QString& name, const QStringList& words)
{
    return std::ranges::all_of(words, [&](const QString& word) { return name.contains(word, Qt::CaseInsensitive); });
}

/// The items that a search by name must give: the live ones but the groups' roots that hold every word, newest first
/// and by id among those of one second.
QList<qint64> scanOfEveryName(service::Database& database, const QStringList& words)
{
    QList<qint64> found;
    database.each("SELECT id, name FROM items WHERE removed = 0 AND parent_id <> 0 ORDER BY modified DESC, id DESC", {},
                  [&](const service::Database::Row& row) {
                      if (!words.isEmpty() && holdsAll(row.value(1).toString(), words))
                          found << row.value(0).toLongLong();
                  });
    return found;
}

QList<qint64> idsOf(const QVector<Item>& items)
{
    QList<qint64> ids;
    for (const Item& item : items)
        ids << item.id;
    return ids;
}

QString describe(const QList<qint64>& ids)
{
    QStringList texts;
    for (const qint64 id : ids)
        texts << QString::number(id);
    return texts.join(',');
}

/// A store of the odd names whose copy in memory holds them all, and another whose one file takes each input's name.
class CloudNames
{
public:
    CloudNames()
        : m_still(QDir::home().filePath("still"))
        , m_moving(QDir::home().filePath("moving"))
    {
        const Item root = m_still.files.personalRoot();
        const Item folder = m_still.files.createFolder(root, "Folder 预算 ภาษาไทย");
        int made = 0;
        for (const QString& name : test::oddNames())
            m_still.files.createFile(made++ % 2 ? root : folder, name, {1, "hash"});
        m_copy = std::make_unique<service::names::InMemory>(m_still.database);
        const QDeadlineTimer deadline(10000);
        while (!m_copy->isCurrent() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        fuzz::check(m_copy->isCurrent(), "the copy of the names is read");
        m_reader = std::make_unique<service::Database>(m_still.database.path(), service::Database::Use::Read);
        m_named = m_moving.files.createFile(m_moving.files.personalRoot(), "named", {1, "hash"});
        m_moving.database.run("CREATE VIRTUAL TABLE probe USING fts5 (body, tokenize = 'words')");
        m_moving.database.run("CREATE VIRTUAL TABLE probe_terms USING fts5vocab (probe, 'row')");
    }

    void searchNames(const QString& query)
    {
        const QStringList words = qzr::searchedWords(query);
        const qzr::NameMatch match(query);
        // From the copy, where the reader's snapshot holds its names, and from the store itself.
        const service::names::InMemory::Mark mark = m_copy->mark();
        m_reader->snapshot([&] {
            const QList<qint64> expected = scanOfEveryName(*m_reader, words);
            const QList<qint64> fromCopy = idsOf(service::names::search(*m_reader, match, 0, 500, m_copy.get(), mark));
            const QList<qint64> fromStore = idsOf(service::names::search(*m_reader, match, 0, 500));
            fuzz::check(fromCopy == expected, "the copy of the names finds what a reading of every name finds",
                        query + " -> " + describe(fromCopy) + " for " + describe(expected));
            fuzz::check(fromStore == expected, "the index of names finds what a reading of every name finds",
                        query + " -> " + describe(fromStore) + " for " + describe(expected));
            const QList<qint64> page = idsOf(service::names::search(*m_reader, match, 1, 2, m_copy.get(), mark));
            fuzz::check(page == expected.mid(1, 2), "a page of the copy is that part of the whole", query);
        });

        try {
            m_named = m_moving.files.rename(m_named, query);
        } catch (const service::Failure&) {
            return; // A name that the store refuses.
        }
        const QList<qint64> found = idsOf(service::names::search(m_moving.database, match, 0, 500));
        const QList<qint64> expected = scanOfEveryName(m_moving.database, words);
        fuzz::check(found == expected, "a file is found by the words of its name",
                    query + " -> " + describe(found) + " for " + describe(expected));
    }

    void searchContent(const QString& query)
    {
        const QStringList words = qzr::searchedWords(query);
        QStringList distinct;
        for (const QString& word : words) {
            if (!distinct.contains(word, Qt::CaseInsensitive))
                distinct << word;
        }
        // A line break parts words whatever stands around it, so that each is read as it is read on its own.
        const QString text = distinct.join('\n');
        const bool findable = std::ranges::any_of(distinct, [&](const QString& word) { return hasTerms(word); });
        for (const bool inName : {false, true}) {
            m_moving.database.run("DELETE FROM content_index");
            m_moving.database.run("INSERT INTO content_index (rowid, name, body) VALUES (?, ?, ?)",
                                  {m_named.id, inName ? text : QString(), inName ? QString() : text});
            QVector<service::ContentIndex::Hit> hits;
            try {
                hits = service::ContentIndex::search(m_moving.database, words, inName, 0, 10, 8);
            } catch (const service::Failure& failure) {
                // Only a query too long or too slow is refused: no word is ever read as the query's syntax.
                fuzz::check(failure.code == service::ErrorCode::InvalidArgument
                                || failure.code == service::ErrorCode::Interrupted,
                            "a search is refused only for its size or its time", query + ": " + failure.message);
                return;
            }
            fuzz::check(hits.size() <= 1, "a search finds only what the index holds", query);
            fuzz::check(hits.isEmpty() || hits.first().item.id == m_named.id, "a hit is a stored document", query);
            fuzz::check(hits.isEmpty() != findable, "a document that holds the words of a search is found by them",
                        query + (inName ? " in the name" : " in the text"));
        }
    }

private:
    /// Whether the index's tokenizer finds anything to index in \a word.
    bool hasTerms(const QString& word)
    {
        m_moving.database.run("DELETE FROM probe");
        m_moving.database.run("INSERT INTO probe (body) VALUES (?)", {word});
        return m_moving.database.value("SELECT count(*) FROM probe_terms").toInt() > 0;
    }

    service::Storage m_still;
    service::Storage m_moving;
    std::unique_ptr<service::names::InMemory> m_copy;
    std::unique_ptr<service::Database> m_reader;
    Item m_named;
};

/// The odd names as files in a folder of the local engine's, with one more whose name is the input's bytes.
class LocalNames
{
public:
    LocalNames()
        : m_folder(QDir::home().filePath("local"))
    {
        QDir().mkpath(m_folder);
        for (const QString& name : test::oddNames()) {
            QFile file(m_folder + '/' + name);
            fuzz::check(file.open(QIODevice::WriteOnly), "an odd name can be written", name);
        }
        const std::atomic<bool> stop = false;
        fuzz::check(m_index.build({m_folder}, stop), "the folder is read");
    }

    void search(const QByteArray& input)
    {
        // The name as the file system holds it: any bytes but the slash and zero.
        QByteArray name = input.left(255);
        name.replace('/', '_').replace('\0', '_');
        const QByteArray path = QFile::encodeName(m_folder) + '/' + name;
        // An input that names an odd file already there makes no file of its own.
        const bool made = !name.isEmpty() && name != "." && name != ".." && createEmpty(path);
        const std::atomic<bool> stop = false;
        m_index.refresh(m_folder, stop);

        const QString query = fuzz::text(reinterpret_cast<const std::uint8_t*>(input.constData()), input.size());
        const QStringList words = qzr::searchedWords(query);
        QStringList expected;
        for (const QString& odd : test::oddNames()) {
            if (!words.isEmpty() && holdsAll(odd, words))
                expected << odd;
        }
        if (made && name[0] != '.' && !words.isEmpty() && holdsAll(QFile::decodeName(name), words))
            expected << QFile::decodeName(name);
        expected.sort();
        QStringList found;
        for (const KSearchResultInfo& hit : m_index.search(query, 0, 1000))
            found << hit.name;
        fuzz::check(found == expected, "the local index finds what a reading of every name finds",
                    query + " -> " + found.join(" | ") + " for " + expected.join(" | "));
        fuzz::check(m_index.search(query, NameIndex::kNewestFirst, 1).size() == std::min<qsizetype>(1, expected.size()),
                    "a search keeps to its limit", query);
        if (made)
            ::unlink(path.constData());
    }

private:
    static bool createEmpty(const QByteArray& path)
    {
        const int file = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (file < 0)
            return false;
        ::close(file);
        return true;
    }

    const QString m_folder;
    NameIndex m_index;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::setUp();
    static CloudNames* cloud = new CloudNames;
    static LocalNames* local = new LocalNames;
    const QString query = fuzz::text(data, size);
    cloud->searchNames(query);
    cloud->searchContent(query);
    local->search(QByteArray(reinterpret_cast<const char*>(data), int(size)));
    return 0;
}
