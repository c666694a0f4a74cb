#include "programs/service/store/database.h"

#include "programs/service/store/tables.h"

#include <QSqlError>
#include <QUuid>

namespace service {
namespace {

constexpr int kSqliteFull = 13;

Failure failureOf(const QSqlError& error)
{
    if ((error.nativeErrorCode().toInt() & 0xff) == kSqliteFull)
        return Failure::diskFull();
    return {ErrorCode::Failed, QObject::tr("The list of files cannot be used: %1.").arg(error.text())};
}

} // namespace

Database::Database(const QString& path, Use use)
    : m_connection(QSqlDatabase::addDatabase("QSQLITE", QUuid::createUuid().toString()))
{
    m_connection.setDatabaseName(path);
    if (!m_connection.open())
        throw failureOf(m_connection.lastError());
    if (use == Use::Read) {
        // The write-ahead log, which the writer has set up, lets it read beside the writer. It waits out the writer's
        // brief exclusive moments, such as the log's restart.
        for (const char* setting : {"PRAGMA query_only = ON", "PRAGMA busy_timeout = 5000"})
            run(setting);
        return;
    }
    for (const char* setting :
         {"PRAGMA journal_mode = WAL", "PRAGMA synchronous = FULL", "PRAGMA temp_store = MEMORY"}) {
        run(setting);
    }
    upgrade();
}

Database::~Database()
{
    const QString name = m_connection.connectionName();
    m_statements.clear();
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

QSqlQuery& Database::execute(const char* sql, const QVariantList& values)
{
    auto known = m_statements.find(sql);
    if (known == m_statements.end()) {
        QSqlQuery query(m_connection);
        query.setForwardOnly(true);
        if (!query.prepare(sql))
            throw failureOf(query.lastError());
        known = m_statements.emplace(sql, query).first;
    }
    QSqlQuery& query = known->second;
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values[i]);
    if (!query.exec())
        throw failureOf(query.lastError());
    return query;
}

void Database::finish(QSqlQuery& query)
{
    // Rows that could not be read must not pass for the end of the list.
    if (const QSqlError error = query.lastError(); error.isValid())
        throw failureOf(error);
    query.finish();
}

int Database::run(const char* sql, const QVariantList& values)
{
    QSqlQuery& query = execute(sql, values);
    const int changed = query.numRowsAffected();
    query.finish();
    return changed;
}

qint64 Database::insert(const char* sql, const QVariantList& values)
{
    return execute(sql, values).lastInsertId().toLongLong();
}

QVariant Database::value(const char* sql, const QVariantList& values)
{
    return row(sql, values, [](const QSqlQuery& query) { return query.value(0); }).value_or(QVariant());
}

void Database::transaction(const std::function<void()>& work)
{
    if (m_inTransaction)
        return work();

    run("BEGIN IMMEDIATE");
    m_inTransaction = true;
    try {
        work();
        run("COMMIT");
    } catch (...) {
        m_inTransaction = false;
        m_afterCommit.clear();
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
    std::optional<Failure> failure;
    run("SAVEPOINT attempt");
    try {
        work();
    } catch (const Failure& thrown) {
        // On a full disk SQLite may have undone the whole transaction.
        if (QSqlQuery undo(m_connection); !undo.exec("ROLLBACK TO attempt"))
            throw;
        m_afterCommit.resize(actions);
        failure = thrown;
    }
    run("RELEASE attempt");
    return failure;
}

void Database::afterCommit(std::function<void()> action)
{
    if (m_inTransaction)
        m_afterCommit.push_back(std::move(action));
    else
        action();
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
