#include "programs/service/store/name_search.h"

#include "platform/runtime/name_match.h"
#include "programs/service/store/database.h"
#include "programs/service/store/name_memory.h"

#include <QChar>

#include <sqlite3.h>

#include <memory>
#include <string>
#include <string_view>

// An item's row in the index: the time of its last change, then its id, so that the largest come first in a search
// as in a listing by time. Times from 1970 to 2106 and ids below 2^31 keep their order.
#define NAME_KEY(row) "((min(max(coalesce(" row ".modified, 0), 0), 4294967295) << 31) | (" row ".id & 2147483647))"
#define NAME_INDEXED(row) "(" row ".removed = 0 AND " row ".parent_id <> 0)"

namespace service::names {
namespace {

constexpr qint64 kIdBits = 0x7fffffff;
constexpr char kVersionProperty[] = "nameIndex";

/// fold_name(name): the name folded.
void foldName(sqlite3_context* context, int, sqlite3_value** values)
{
    const auto* text = static_cast<const char*>(static_cast<const void*>(sqlite3_value_text(values[0])));
    if (!text)
        return sqlite3_result_null(context);
    // Reused between calls: a start that builds the index folds every name on one thread.
    thread_local std::string folded;
    qzr::NameMatch::foldUtf8(std::string_view(text, size_t(sqlite3_value_bytes(values[0]))), folded);
    sqlite3_result_text(context, folded.data(), int(folded.size()), SQLITE_TRANSIENT);
}

/// holds_words(folded name, text of a search): whether the name holds every word of the text. The text is read once
/// for all the rows of a statement.
void holdsWords(sqlite3_context* context, int, sqlite3_value** values)
{
    const auto* name = static_cast<const char*>(static_cast<const void*>(sqlite3_value_text(values[0])));
    const auto* text = static_cast<const char*>(static_cast<const void*>(sqlite3_value_text(values[1])));
    if (!name || !text)
        return sqlite3_result_int(context, 0);
    const auto* match = static_cast<const qzr::NameMatch*>(sqlite3_get_auxdata(context, 1));
    std::unique_ptr<qzr::NameMatch> made;
    if (!match) {
        made = std::make_unique<qzr::NameMatch>(QString::fromUtf8(text, sqlite3_value_bytes(values[1])));
        match = made.get();
    }
    sqlite3_result_int(context, match->holdsAll(std::string_view(name, size_t(sqlite3_value_bytes(values[0])))));
    // SQLite may let it go at once, and keeps it for the next row otherwise.
    if (made)
        sqlite3_set_auxdata(context, 1, made.release(), [](void* kept) { delete static_cast<qzr::NameMatch*>(kept); });
}

/// names_changing(): tells the connection's listener, if it has one, that the index changes.
void namesChanging(sqlite3_context* context, int, sqlite3_value**)
{
    const auto* changing = static_cast<const std::function<void()>*>(sqlite3_user_data(context));
    if (changing && *changing)
        (*changing)();
    sqlite3_result_null(context);
}

/// Changes with the letter cases that Qt knows, which a new Qt may widen, and with what the triggers do.
QString version()
{
    return QStringLiteral("folded %1, told").arg(int(QChar::currentUnicodeVersion()));
}

Item itemOf(const Database::Row& row)
{
    Item item;
    item.id = row.value(0).toLongLong();
    item.groupId = row.value(1).toLongLong();
    item.parentId = row.value(2).toLongLong();
    item.name = row.value(3).toString();
    item.isFolder = row.value(4).toBool();
    item.size = row.value(5).toLongLong();
    item.modified = row.value(6).toLongLong();
    return item;
}

} // namespace

void addFolding(sqlite3* connection, const std::function<void()>* changing)
{
    constexpr int kPure = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    // Called for what it does: SQLite must neither skip it nor call it once for several rows.
    constexpr int kTelling = SQLITE_UTF8 | SQLITE_INNOCUOUS;
    if (sqlite3_create_function_v2(connection, "fold_name", 1, kPure, nullptr, foldName, nullptr, nullptr, nullptr)
            != SQLITE_OK
        || sqlite3_create_function_v2(connection, "holds_words", 2, kPure, nullptr, holdsWords, nullptr, nullptr,
                                      nullptr)
               != SQLITE_OK
        || sqlite3_create_function_v2(connection, "names_changing", 0, kTelling,
                                      const_cast<std::function<void()>*>(changing), namesChanging, nullptr, nullptr,
                                      nullptr)
               != SQLITE_OK) {
        throw Failure{ErrorCode::Failed, QObject::tr("The list of files cannot be used: it cannot search names.")};
    }
}

void keepIndex(Database& database)
{
    if (database.property(kVersionProperty) == version()
        && database.value("SELECT 1 FROM sqlite_master WHERE name = 'name_index'").isValid()) {
        return;
    }
    database.transaction([&] {
        for (const char* statement : {
                 "DROP TRIGGER IF EXISTS name_added",
                 "DROP TRIGGER IF EXISTS name_changed",
                 "DROP TRIGGER IF EXISTS name_erased",
                 "DROP TABLE IF EXISTS name_index",
                 "CREATE TABLE name_index (key INTEGER PRIMARY KEY, folded TEXT)",
                 "CREATE TRIGGER name_added AFTER INSERT ON items WHEN " NAME_INDEXED(
                     "new") " BEGIN "
                            "INSERT INTO name_index VALUES (" NAME_KEY("new") ", fold_name(new.name)); "
                                                                              "SELECT names_changing(); END",
                 "CREATE TRIGGER name_changed AFTER UPDATE OF name, modified, removed, parent_id ON items "
                 "WHEN old.name IS NOT new.name OR " NAME_KEY("old") " <> " NAME_KEY("new") " OR " NAME_INDEXED(
                     "old") " <> " NAME_INDEXED("new") " BEGIN "
                                                       "DELETE FROM name_index WHERE key = " NAME_KEY(
                                                           "old") "; "
                                                                  "INSERT INTO name_index SELECT " NAME_KEY(
                                                                      "new") ", fold_name(new.name) "
                                                                             "WHERE " NAME_INDEXED(
                                                                                 "new") "; "
                                                                                        "SELECT names_changing(); END",
                 "CREATE TRIGGER name_erased AFTER DELETE ON items WHEN " NAME_INDEXED(
                     "old") " BEGIN "
                            "DELETE FROM name_index WHERE key = " NAME_KEY("old") "; SELECT names_changing(); END",
                 "INSERT INTO name_index SELECT " NAME_KEY("items") ", fold_name(name) FROM items WHERE " NAME_INDEXED(
                     "items"),
             }) {
            database.run(statement);
        }
        database.setProperty(kVersionProperty, version());
    });
}

QVector<Item> search(Database& database, const qzr::NameMatch& match, int offset, int count, const InMemory* copy,
                     quint64 mark)
{
    // No name holds a control character: the store refuses them.
    const auto isControl = [](QChar c) { return c.category() == QChar::Other_Control; };
    if (match.isEmpty() || count <= 0 || std::ranges::any_of(match.words(), [&](const QString& word) {
            return std::ranges::any_of(word, isControl);
        })) {
        return {};
    }
    if (copy) {
        if (const std::optional<QVector<qint64>> keys = copy->page(mark, match, offset, count)) {
            QVector<Item> page;
            for (const qint64 key : *keys) {
                if (auto item = database.row("SELECT id, group_id, parent_id, name, is_folder, size, modified "
                                             "FROM items WHERE id = ?",
                                             {key & kIdBits}, itemOf)) {
                    page << *item;
                }
            }
            return page;
        }
    }
    // Without the copy, by SQLite's own search of a text for the longest word, which the fewest names hold; the
    // others only in the names that hold it.
    const QString first = QString::fromStdString(match.foldedWords().front());
    if (match.foldedWords().size() == 1) {
        return database.rows(
            "SELECT items.id, group_id, parent_id, name, is_folder, size, modified FROM "
            "(SELECT key FROM name_index WHERE instr(folded, ?) ORDER BY key DESC LIMIT ? OFFSET ?) AS page "
            "JOIN items ON items.id = page.key & ? ORDER BY page.key DESC",
            {first, count, offset, kIdBits}, itemOf);
    }
    return database.rows(
        "SELECT items.id, group_id, parent_id, name, is_folder, size, modified FROM "
        "(SELECT key FROM name_index WHERE instr(folded, ?) AND holds_words(folded, ?) ORDER BY key DESC "
        "LIMIT ? OFFSET ?) AS page JOIN items ON items.id = page.key & ? ORDER BY page.key DESC",
        {first, match.words().join(' '), count, offset, kIdBits}, itemOf);
}

} // namespace service::names
