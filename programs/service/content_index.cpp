#include "programs/service/content_index.h"

#include "platform/runtime/background.h"
#include "programs/service/store/database.h"
#include "programs/service/store/document_text.h"

#include <memory>

namespace service {
namespace {

constexpr char kStatusProperty[] = "contentSearchStatus";

/// Each word as an FTS5 string, so that none of its characters is read as the query syntax.
QString matchOf(const QStringList& words, bool alsoNames)
{
    QStringList phrases;
    for (QString word : words)
        phrases << '"' + word.replace('"', "\"\"") + '"';
    return QString(alsoNames ? "{name body} : (%1)" : "body : (%1)").arg(phrases.join(" AND "));
}

} // namespace

ContentIndex::ContentIndex(Database& database, FileStore& files)
    : m_database(database)
    , m_files(files)
{
    m_status = Status(std::clamp(m_database.property(kStatusProperty, "0").toInt(), int(Off), int(On)));
    connect(&m_files, &FileStore::itemCreated, this, &ContentIndex::onFileStored);
    connect(&m_files, &FileStore::versionAdded, this, &ContentIndex::onFileStored);
    connect(&m_files, &FileStore::itemMoved, this, [this](const Item& item) { onFileStored(item); });
    connect(&m_files, &FileStore::itemRemoved, this, &ContentIndex::onRemoved);
    if (m_status == Building)
        QMetaObject::invokeMethod(this, &ContentIndex::build, Qt::QueuedConnection);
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
    m_database.transaction([this] {
        m_database.run("DELETE FROM content_index");
        setStatus(Off);
    });
}

void ContentIndex::build()
{
    if (m_status != Building)
        return;
    const auto files = m_database.rows(
        "SELECT id, name, hash FROM items WHERE removed = 0 AND is_folder = 0", {}, [](const Database::Row& row) {
            return Document{row.value(0).toLongLong(), row.value(1).toString(), row.value(2).toString()};
        });
    QVector<Document> documents;
    for (const Document& document : files) {
        if (hasDocumentText(document.name))
            documents << document;
    }
    index(documents, true);
}

void ContentIndex::index(const QVector<Document>& documents, bool completesBuild)
{
    // The claims keep the contents from going while they are read; they are let go on this thread.
    auto claims = std::make_shared<std::vector<std::unique_ptr<ContentClaim>>>();
    QVector<std::pair<Document, QString>> work;
    for (const Document& document : documents) {
        claims->push_back(std::make_unique<ContentClaim>(m_files, document.hash));
        work.append({document, m_files.contentPath(document.hash)});
    }
    using Texts = QVector<std::pair<qint64, QString>>;
    qzr::runInBackground(
        this,
        [work] {
            Texts texts;
            for (const auto& [document, path] : work)
                texts.append({document.id, documentText(path, document.name)});
            return texts;
        },
        [this, claims, completesBuild, generation = m_generation](const Texts& texts) {
            claims->clear();
            if (generation != m_generation || m_status == Off)
                return;
            m_database.transaction([&] {
                for (const auto& [id, text] : texts) {
                    m_database.run("DELETE FROM content_index WHERE rowid = ?", {id});
                    // A file that went while it was read is not indexed.
                    const QVariant name = m_database.value("SELECT name FROM items WHERE id = ? AND removed = 0", {id});
                    if (name.isValid())
                        m_database.insert("INSERT INTO content_index (rowid, name, body) VALUES (?, ?, ?)",
                                          {id, name, text});
                }
                if (completesBuild)
                    setStatus(On);
            });
            if (completesBuild)
                emit built();
        });
}

void ContentIndex::onFileStored(const Item& item)
{
    if (m_status == Off || item.isFolder || !hasDocumentText(item.name)) {
        if (m_status != Off && !item.isFolder)
            m_database.run("DELETE FROM content_index WHERE rowid = ?", {item.id});
        return;
    }
    index({{item.id, item.name, item.hash}}, false);
}

void ContentIndex::onRemoved()
{
    if (m_status != Off)
        m_database.run("DELETE FROM content_index WHERE rowid NOT IN (SELECT id FROM items WHERE removed = 0)");
}

QVector<ContentIndex::Hit> ContentIndex::search(const QStringList& words, bool alsoNames, int offset, int count,
                                                int snippetTokens)
{
    if (words.isEmpty() || count <= 0)
        return {};
    return m_database.rows("SELECT items.id, items.group_id, items.parent_id, items.name, items.size, items.modified, "
                           "snippet(content_index, 1, '<em>', '</em>', '...', ?) FROM content_index "
                           "JOIN items ON items.id = content_index.rowid "
                           "WHERE content_index MATCH ? AND items.removed = 0 "
                           "ORDER BY items.modified DESC, items.id DESC LIMIT ? OFFSET ?",
                           {std::clamp(snippetTokens, 1, 64), matchOf(words, alsoNames), count, offset},
                           [](const Database::Row& row) {
                               Hit hit;
                               hit.item.id = row.value(0).toLongLong();
                               hit.item.groupId = row.value(1).toLongLong();
                               hit.item.parentId = row.value(2).toLongLong();
                               hit.item.name = row.value(3).toString();
                               hit.item.size = row.value(4).toLongLong();
                               hit.item.modified = row.value(5).toLongLong();
                               hit.snippet = row.value(6).toString();
                               return hit;
                           });
}

} // namespace service
