#include "programs/service/store/database.h"

#include "programs/service/store/checkpointer.h"
#include "programs/service/store/name_search.h"
#include "programs/service/store/tables.h"
#include "programs/service/store/word_tokenizer.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <sqlite3.h>

namespace service {
namespace {

constexpr int kSqliteFull = 13;
constexpr int kLookasideSlotSize = 1200;
constexpr int kLookasideSlots = 500;

Failure failureOf(const QSqlError& error)
{
    if ((error.nativeErrorCode().toInt() & 0xff) == kSqliteFull)
        return Failure::diskFull();
    return {ErrorCode::Failed, QObject::tr("The list of files cannot be used: %1.").arg(error.text())};
}

Failure failureOf(sqlite3* handle)
{
    if ((sqlite3_extended_errcode(handle) & 0xff) == kSqliteFull)
        return Failure::diskFull();
    if (sqlite3_errcode(handle) == SQLITE_INTERRUPT)
        return {ErrorCode::Interrupted, QObject::tr("It took too long, and was stopped.")};
    return {ErrorCode::Failed,
            QObject::tr("The list of files cannot be used: %1.").arg(QString::fromUtf8(sqlite3_errmsg(handle)))};
}

/// As Qt binds them, but for texts, which go as UTF-8, the store's own encoding, so that SQLite need not translate
/// them. Texts and bytes are read where they lie, in \a kept, which must hold them until the statement is bound anew.
int bind(sqlite3_stmt* statement, int index, const QVariant& value, std::vector<QByteArray>& kept)
{
    if (value.isNull())
        return sqlite3_bind_null(statement, index);
    switch (value.userType()) {
    case QMetaType::QByteArray: {
        const QByteArray& bytes = kept.emplace_back(value.toByteArray());
        return sqlite3_bind_blob(statement, index, bytes.constData(), int(bytes.size()), SQLITE_STATIC);
    }
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return sqlite3_bind_int64(statement, index, value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(statement, index, value.toDouble());
    default: {
        // In the store's own encoding: SQLite takes a text of UTF-16 that begins with U+FEFF or U+FFFE for one with a
        // byte order mark, so that a name lost its first letter, or was read in the other byte order.
        const QByteArray& text = kept.emplace_back(value.toString().toUtf8());
        return sqlite3_bind_text(statement, index, text.constData(), int(text.size()), SQLITE_STATIC);
    }
    }
}

} // namespace

Database::Database(const QString& path, Use use)
    : m_connection(QSqlDatabase::addDatabase("QSQLITE", QUuid::createUuid().toString()))
{
    // SQLite counts every allocation of the process under one lock, for figures that nothing here reads: readers that
    // list beside each other spent most of their time waiting for it, and a small read waited behind them. The
    // counting can only be turned off before the first connection opens; where a connection came first, it stays.
    [[maybe_unused]] static const int uncounted = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    m_connection.setDatabaseName(path);
    if (!m_connection.open())
        throw failureOf(m_connection.lastError());
    const QVariant handle = m_connection.driver()->handle();
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0 || !(m_handle = *static_cast<sqlite3* const*>(handle.data())))
        throw Failure{ErrorCode::Failed, QObject::tr("The list of files cannot be used: it is no SQLite file.")};
    // Each statement opens cursors and holds values, several for each file of a large sync: with room for them beside
    // the connection, they need not come from the heap. It can be given only before anything takes any of it.
    if (use == Use::Write)
        sqlite3_db_config(m_handle, SQLITE_DBCONFIG_LOOKASIDE, nullptr, kLookasideSlotSize, kLookasideSlots);
    addWordTokenizer(m_handle);
    names::addFolding(m_handle, &m_namesChanging);
    if (use == Use::Read) {
        // The write-ahead log, which the writer has set up, lets it read beside the writer. It waits out the writer's
        // brief exclusive moments, such as the log's restart.
        for (const char* setting : {"PRAGMA query_only = ON", "PRAGMA busy_timeout = 5000"})
            run(setting);
        return;
    }
    // A large sync touches pages all over the indexes of names, hashes and paths: with room for them in memory, and
    // the log copied back into the file less often, each commit writes them once, rather than reading them back and
    // spilling them before it. Each commit is still synced whole; the room is given back when the queue is idle.
    for (const char* setting : {"PRAGMA journal_mode = WAL", "PRAGMA synchronous = FULL", "PRAGMA temp_store = MEMORY",
                                "PRAGMA cache_size = -65536"}) {
        run(setting);
    }
    upgrade();
    m_checkpointer = std::make_unique<Checkpointer>(m_handle, path);
}

Database::~Database()
{
    m_checkpointer.reset();
    const QString name = m_connection.connectionName();
    for (const auto& [sql, prepared] : m_statements)
        sqlite3_finalize(prepared.statement);
    m_connection = {};
    QSqlDatabase::removeDatabase(name);
}

void Database::upgrade()
{
    const auto& steps = tableVersions();
    const size_t version = value("PRAGMA user_version").toUInt();
    if (version > steps.size())
        throw Failure{ErrorCode::Failed, QObject::tr("The files were stored by a newer version of Narvbox.")};
    if (version == steps.size())
        return;
    transaction([&] {
        for (size_t step = version; step < steps.size(); ++step) {
            for (const char* statement : steps[step])
                run(statement);
        }
        // A pragma takes no bound values.
        if (QSqlQuery mark(m_connection); !mark.exec(QStringLiteral("PRAGMA user_version = %1").arg(steps.size())))
            throw failureOf(mark.lastError());
    });
}

sqlite3_stmt* Database::prepared(const char* sql, const Values& values)
{
    auto known = m_statements.find(sql);
    if (known == m_statements.end()) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v3(m_handle, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK)
            throw failureOf(m_handle);
        known = m_statements.emplace(sql, Statement{statement, {}}).first;
    }
    Statement& prepared = known->second;
    sqlite3_stmt* statement = prepared.statement;
    // A statement whose reading was cut short by a failure may still stand on a row.
    sqlite3_reset(statement);
    // What was bound before goes, and no parameter left unbound keeps it.
    if (values.size() < sqlite3_bind_parameter_count(statement))
        sqlite3_clear_bindings(statement);
    prepared.bound.clear();
    for (int i = 0; i < values.size(); ++i) {
        if (bind(statement, i + 1, values[i], prepared.bound) != SQLITE_OK)
            throw failureOf(m_handle);
    }
    return statement;
}

bool Database::next(sqlite3_stmt* statement)
{
    const int stepped = sqlite3_step(statement);
    if (stepped == SQLITE_ROW)
        return true;
    // Rows that could not be read must not pass for the end of the list.
    const std::optional<Failure> failure = stepped == SQLITE_DONE ? std::nullopt : std::optional(failureOf(m_handle));
    sqlite3_reset(statement);
    if (failure)
        throw *failure;
    return false;
}

void Database::reset(sqlite3_stmt* statement)
{
    sqlite3_reset(statement);
}

void Database::step(const char* sql, const Values& values)
{
    sqlite3_stmt* statement = prepared(sql, values);
    // Only a statement that gives rows, such as a pragma that tells its value, has more to say.
    while (next(statement)) { }
}

QVariant Database::Row::value(int column) const
{
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_INTEGER:
        return qint64(sqlite3_column_int64(m_statement, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(m_statement, column);
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(m_statement, column)),
                          sqlite3_column_bytes(m_statement, column));
    case SQLITE_NULL:
        return QVariant(QVariant::String);
    default: {
        // As it was stored: SQLite's own reading as UTF-16 makes U+FFFE and U+FFFF into U+FFFD.
        const std::string_view bytes = text(column);
        return QString::fromUtf8(bytes.data(), int(bytes.size()));
    }
    }
}

std::string_view Database::Row::text(int column) const
{
    const auto* text = static_cast<const char*>(static_cast<const void*>(sqlite3_column_text(m_statement, column)));
    return text ? std::string_view(text, size_t(sqlite3_column_bytes(m_statement, column))) : std::string_view();
}

int Database::run(const char* sql, const Values& values)
{
    step(sql, values);
    return sqlite3_changes(m_handle);
}

qint64 Database::insert(const char* sql, const Values& values)
{
    step(sql, values);
    return sqlite3_last_insert_rowid(m_handle);
}

QVariant Database::value(const char* sql, const Values& values)
{
    return row(sql, values, [](const Row& row) { return row.value(0); }).value_or(QVariant());
}

void Database::transaction(const std::function<void()>& work)
{
    if (m_inTransaction)
        return work();

    run("BEGIN IMMEDIATE");
    m_inTransaction = true;
    const auto undoPending = markOfPending();
    try {
        work();
        for (Pending* pending : m_pending)
            pending->write();
        run("COMMIT");
    } catch (...) {
        m_inTransaction = false;
        m_afterCommit.clear();
        undoPending();
        m_connection.rollback();
        throw;
    }
    m_inTransaction = false;
    for (const auto& action : std::exchange(m_afterCommit, {})) {
        try {
            action();
        } catch (const Failure& failure) {
            // The transaction itself has succeeded, and must be reported so.
            logFailure(failure);
        }
    }
}

void Database::snapshot(const std::function<void()>& work)
{
    run("BEGIN");
    try {
        work();
    } catch (...) {
        m_connection.rollback();
        throw;
    }
    run("COMMIT");
}

std::optional<Failure> Database::attempt(const std::function<void()>& work)
{
    const size_t actions = m_afterCommit.size();
    const auto undoPending = markOfPending();
    std::optional<Failure> failure;
    run("SAVEPOINT attempt");
    try {
        work();
    } catch (const Failure& thrown) {
        // On a full disk SQLite may have undone the whole transaction, which then undoes what is pending too.
        if (QSqlQuery undo(m_connection); !undo.exec("ROLLBACK TO attempt"))
            throw;
        m_afterCommit.resize(actions);
        undoPending();
        failure = thrown;
    }
    run("RELEASE attempt");
    return failure;
}

std::function<void()> Database::markOfPending() const
{
    std::vector<std::function<void()>> marks;
    for (Pending* pending : m_pending)
        marks.push_back(pending->mark());
    return [marks = std::move(marks)] {
        for (const auto& mark : marks)
            mark();
    };
}

void Database::afterCommit(std::function<void()> action)
{
    if (m_inTransaction)
        m_afterCommit.push_back(std::move(action));
    else
        action();
}

Database::TimeLimit::TimeLimit(Database& database, std::chrono::milliseconds limit)
    : m_database(database)
    , m_deadline(limit)
{
    // Looked at every so many steps of a statement's program: often enough for a few milliseconds at most.
    constexpr int kSteps = 10'000;
    sqlite3_progress_handler(
        m_database.m_handle, kSteps,
        [](void* deadline) { return int(static_cast<const QDeadlineTimer*>(deadline)->hasExpired()); },
        const_cast<QDeadlineTimer*>(&m_deadline));
}

Database::TimeLimit::~TimeLimit()
{
    sqlite3_progress_handler(m_database.m_handle, 0, nullptr, nullptr);
}

QString Database::property(const QString& key, const QString& fallback)
{
    const QVariant stored = value("SELECT value FROM properties WHERE key = ?", {key});
    return stored.isValid() ? stored.toString() : fallback;
}

void Database::setProperty(const QString& key, const QString& value)
{
    run("REPLACE INTO properties VALUES (?, ?)", {key, value});
}

} // namespace service
