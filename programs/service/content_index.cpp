#include "programs/service/content_index.h"

#include "platform/runtime/background.h"
#include "platform/runtime/logger.h"
#include "programs/service/store/database.h"
#include "programs/service/store/document_reader.h"
#include "programs/service/store/document_text.h"

#include <memory>

namespace service {
namespace {

constexpr char kStatusProperty[] = "contentSearchStatus";
/// Documents are read and stored in batches, so that a build goes on where a stop left it, and each commit is short.
constexpr qsizetype kDocumentsAtOnce = 500;
constexpr qint64 kTextBytesAtOnce = 16 * 1024 * 1024;
/// More than a person types into a search box, and little enough that a search answers within a moment: each
/// character of Chinese is a word of the index, whose places in every document that holds it are read.
constexpr int kMostWords = 32;
constexpr int kMostCharacters = 256;
constexpr auto kMostSearchTime = std::chrono::seconds(2);

/// Each word as an FTS5 string, so that none of its characters is read as the query syntax. FTS5 reads the expression
/// only up to a zero, which the tokenizer takes for a blank between words wherever it stands, as a blank is taken.
QString matchOf(const QStringList& words, bool alsoNames)
{
    QStringList phrases;
    for (QString word : words)
        phrases << '"' + word.replace('"', "\"\"").replace(QChar(0), ' ') + '"';
    return QString(alsoNames ? "{name body} : (%1)" : "body : (%1)").arg(phrases.join(" AND "));
}

} // namespace

ContentIndex::ContentIndex(Database& database, FileStore& files)
    : m_database(database)
    , m_files(files)
{
    m_status = statusIn(m_database);
    connect(&m_files, &FileStore::itemCreated, this, &ContentIndex::onFileStored);
    connect(&m_files, &FileStore::versionAdded, this, &ContentIndex::onFileStored);
    connect(&m_files, &FileStore::itemMoved, this, [this](const Item& item) { onFileStored(item); });
    connect(&m_files, &FileStore::itemRemoved, this, &ContentIndex::onRemoved);
    if (m_status == Building)
        QMetaObject::invokeMethod(this, &ContentIndex::build, Qt::QueuedConnection);
}

ContentIndex::Status ContentIndex::statusIn(Database& database)
{
    return Status(std::clamp(database.property(kStatusProperty, "0").toInt(), int(Off), int(On)));
}

void ContentIndex::setStatus(Status status)
{
    m_database.setProperty(kStatusProperty, QString::number(status));
    m_status = status;
}

void ContentIndex::switchOn()
{
    if (m_status != Off)
        return;
    setStatus(Building);
    build();
}

void ContentIndex::switchOff()
{
    ++m_generation;
    m_order.clear();
    m_waiting.clear();
    if (!m_reading)
        m_database.transaction([this] {
            m_database.run("DELETE FROM content_index");
            setStatus(Off);
        });
}

struct ContentIndex::Read
{
    struct Text
    {
        Document document;
        QString text;
        bool readable = true;
    };
    QVector<Text> texts;
    std::optional<Failure> failure;
};

void ContentIndex::build()
{
    if (m_status != Building)
        return;
    const auto files = m_database.rows(
        "SELECT id, name, hash FROM items WHERE removed = 0 AND is_folder = 0 "
        "AND id NOT IN (SELECT rowid FROM content_index)",
        {}, [](const Database::Row& row) {
            return Document{row.value(0).toLongLong(), row.value(1).toString(), row.value(2).toString()};
        });
    for (const Document& document : files) {
        if (hasDocumentText(document.name))
            enqueue(document);
    }
    readNext();
}

void ContentIndex::enqueue(const Document& document)
{
    if (!m_waiting.contains(document.id))
        m_order.push_back(document.id);
    m_waiting.insert(document.id, document);
}

void ContentIndex::readNext()
{
    if (m_reading || m_status == Off)
        return;
    if (m_waiting.isEmpty()) {
        if (m_status == Building) {
            setStatus(On);
            emit built();
        }
        return;
    }
    // The claims keep the contents from going while they are read; they are let go on this thread.
    auto claims = std::make_shared<std::vector<std::unique_ptr<ContentClaim>>>();
    QVector<std::pair<Document, QString>> batch;
    while (batch.size() < kDocumentsAtOnce && !m_order.empty()) {
        const Document document = m_waiting.take(m_order.front());
        m_order.pop_front();
        claims->push_back(std::make_unique<ContentClaim>(m_files, document.hash));
        batch.append({document, m_files.contentPath(document.hash)});
    }
    m_reading = true;
    qzr::runInBackground(
        this,
        [batch] {
            Read read;
            // Its process lives no longer than the thread that started it, and goes with the batch.
            DocumentReader reader;
            qint64 bytes = 0;
            // The texts wait in memory for their commit: of large documents, fewer at once.
            for (const auto& [document, path] : batch) {
                if (bytes >= kTextBytesAtOnce)
                    break;
                try {
                    const auto text = reader.read(path, document.name);
                    bytes += text ? text->size() : 0;
                    read.texts.append({document, text ? QString::fromUtf8(*text) : QString(), text.has_value()});
                } catch (const Failure& failure) {
                    read.failure = failure;
                    break;
                }
            }
            return read;
        },
        [this, claims, batch, generation = m_generation](const Read& read) {
            m_reading = false;
            claims->clear();
            if (generation != m_generation)
                return readNext();
            // What was not read goes first in line again, unless it changed and waits as it is now.
            for (qsizetype i = batch.size() - 1; i >= read.texts.size(); --i) {
                const Document& document = batch[i].first;
                if (!m_waiting.contains(document.id)) {
                    m_order.push_front(document.id);
                    m_waiting.insert(document.id, document);
                }
            }
            try {
                store(read);
            } catch (const Failure& failure) {
                // Such as a full disk: these are read again when they change.
                return logFailure(failure);
            }
            // The reading goes on with the next change, or at the next start.
            if (read.failure)
                return logFailure(*read.failure);
            readNext();
        });
}

void ContentIndex::store(const Read& read)
{
    m_database.transaction([&] {
        for (const Read::Text& text : read.texts) {
            m_database.run("DELETE FROM content_index WHERE rowid = ?", {text.document.id});
            // A file that went while it was read is not indexed.
            const QVariant name =
                m_database.value("SELECT name FROM items WHERE id = ? AND removed = 0", {text.document.id});
            if (name.isValid())
                m_database.insert("INSERT INTO content_index (rowid, name, body) VALUES (?, ?, ?)",
                                  {text.document.id, name, text.text});
        }
    });
    for (const Read::Text& text : read.texts) {
        if (!text.readable)
            KxLoggerLite::writeWarning("service", QStringLiteral("content index: the document of item %1 could not be "
                                                                 "read, and is found by its name alone")
                                                      .arg(text.document.id));
    }
}

void ContentIndex::onFileStored(const Item& item)
{
    if (m_status == Off || item.isFolder || !hasDocumentText(item.name)) {
        if (m_status != Off && !item.isFolder)
            m_database.run("DELETE FROM content_index WHERE rowid = ?", {item.id});
        return;
    }
    enqueue({item.id, item.name, item.hash});
    readNext();
}

void ContentIndex::onRemoved()
{
    if (m_status != Off)
        m_database.run("DELETE FROM content_index WHERE rowid NOT IN (SELECT id FROM items WHERE removed = 0)");
}

QVector<ContentIndex::Hit> ContentIndex::search(Database& database, const QStringList& words, bool alsoNames,
                                                int offset, int count, int snippetTokens)
{
    QStringList distinct;
    qsizetype characters = 0;
    for (const QString& word : words) {
        if (distinct.contains(word, Qt::CaseInsensitive))
            continue;
        distinct << word;
        characters += word.size();
        if (distinct.size() > kMostWords || characters > kMostCharacters)
            throw Failure{ErrorCode::InvalidArgument,
                          tr("A search has at most %1 words of %2 characters in all.")
                              .arg(QString::number(kMostWords), QString::number(kMostCharacters))};
    }
    // A word in which the index finds nothing, such as a dash between two others, would leave every document out.
    distinct.erase(
        std::remove_if(distinct.begin(), distinct.end(),
                       [&](const QString& word) { return !database.value("SELECT has_terms(?)", {word}).toBool(); }),
        distinct.end());
    if (distinct.isEmpty() || count <= 0)
        return {};
    const Database::TimeLimit limit(database, kMostSearchTime);
    const QString match = matchOf(distinct, alsoNames);
    QVector<Hit> hits = database.rows(
        "SELECT items.id, items.group_id, items.parent_id, items.name, items.size, items.modified FROM content_index "
        "JOIN items ON items.id = content_index.rowid WHERE content_index MATCH ? AND items.removed = 0 "
        "ORDER BY items.modified DESC, items.id DESC LIMIT ? OFFSET ?",
        {match, count, offset}, [](const Database::Row& row) {
            Hit hit;
            hit.item.id = row.value(0).toLongLong();
            hit.item.groupId = row.value(1).toLongLong();
            hit.item.parentId = row.value(2).toLongLong();
            hit.item.name = row.value(3).toString();
            hit.item.size = row.value(4).toLongLong();
            hit.item.modified = row.value(5).toLongLong();
            return hit;
        });
    // A snippet reads the words of its document again: those of the page alone, and not of every hit before the
    // order is known.
    for (Hit& hit : hits) {
        hit.snippet = database
                          .value("SELECT snippet(content_index, 1, '<em>', '</em>', '...', ?) FROM content_index "
                                 "WHERE content_index MATCH ? AND rowid = ?",
                                 {std::clamp(snippetTokens, 1, 64), match, hit.item.id})
                          .toString();
    }
    return hits;
}

} // namespace service
