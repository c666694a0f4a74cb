#pragma once

#include "programs/service/failure.h"

#include <QDeadlineTimer>
#include <QSqlDatabase>
#include <QVariant>
#include <QVector>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace service {

class Checkpointer;

/// The service's SQLite file, through one connection for one thread: the writer's on the answering thread, or a
/// reader's beside it, which sees only what was committed. A commit is on the disk when it returns. Statements are
/// string literals, prepared once and known by their address. Everything here throws Failure.
class Database
{
public:
    enum class Use { Write, Read };

    /// What a writer gathers in memory as a part of the open transaction, such as running figures that it writes once
    /// before the commit rather than with each row. Outside a transaction it holds nothing.
    class Pending
    {
    public:
        virtual ~Pending() = default;
        /// Writes what it holds, within the transaction, and holds nothing then.
        virtual void write() = 0;
        /// Returns what brings it back to what it holds now, for when the transaction or a step of it is undone.
        virtual std::function<void()> mark() = 0;
    };

    /// The values bound to a statement's parameters, in their order. Unlike a QVariantList, one block holds them all.
    using Values = QVector<QVariant>;

    /// For writing it creates the tables, or brings older ones up to date; a reader's connection refuses to write.
    explicit Database(const QString& path, Use use = Use::Write);
    ~Database();
    Q_DISABLE_COPY_MOVE(Database)

    QString path() const { return m_connection.databaseName(); }

    /// Returns the number of rows changed.
    int run(const char* sql, const Values& values = {});
    /// Gives the memory of the page cache back, which a large piece of work has filled.
    void releaseMemory() { run("PRAGMA shrink_memory"); }
    /// Returns the new row's id.
    qint64 insert(const char* sql, const Values& values);
    /// The first column of the first row; invalid without a row.
    QVariant value(const char* sql, const Values& values = {});

    /// The row that a statement has come to, which its reader sees only while it reads it.
    class Row
    {
    public:
        /// As Qt's driver gives it: a number, a text, bytes, or a null text.
        QVariant value(int column) const;
        /// A text's UTF-8 bytes, valid until the statement goes on to its next row.
        std::string_view text(int column) const;

    private:
        friend class Database;
        explicit Row(sqlite3_stmt* statement)
            : m_statement(statement)
        {
        }
        sqlite3_stmt* m_statement;
    };

    template <typename Read>
    auto rows(const char* sql, const Values& values, Read read)
    {
        QVector<std::invoke_result_t<Read, const Row&>> result;
        each(sql, values, [&](const Row& row) { result << read(row); });
        return result;
    }

    /// Hands each row to \a visit, as it comes.
    template <typename Visit>
    void each(const char* sql, const Values& values, Visit visit)
    {
        sqlite3_stmt* statement = prepared(sql, values);
        try {
            while (next(statement))
                visit(Row(statement));
        } catch (...) {
            // Left on a row, it would keep its snapshot of the store.
            reset(statement);
            throw;
        }
    }

    template <typename Read>
    auto row(const char* sql, const Values& values, Read read)
    {
        auto found = rows(sql, values, read);
        return found.isEmpty() ? std::nullopt : std::optional(found.takeFirst());
    }

    /// All of \a work or nothing. Inside another transaction it is simply a part of that one.
    void transaction(const std::function<void()>& work);
    /// A step of the open transaction that is undone by itself when it fails. Returns its failure.
    std::optional<Failure> attempt(const std::function<void()>& work);
    /// \a work sees the store as one commit left it, whatever the writer commits meanwhile.
    void snapshot(const std::function<void()>& work);
    /// Calls \a action once the open transaction is committed, and never when it is undone.
    void afterCommit(std::function<void()> action);
    bool inTransaction() const { return m_inTransaction; }
    /// \a pending is written before each commit, and follows the steps that are undone, for as long as it is kept.
    void keep(Pending& pending) { m_pending.push_back(&pending); }
    void forgo(Pending& pending) { std::erase(m_pending, &pending); }

    /// While it lasts, a statement of this connection that runs past the time fails, with ErrorCode::Interrupted.
    class TimeLimit
    {
    public:
        TimeLimit(Database& database, std::chrono::milliseconds limit);
        ~TimeLimit();
        Q_DISABLE_COPY_MOVE(TimeLimit)

    private:
        Database& m_database;
        const QDeadlineTimer m_deadline;
    };

    /// \a heed is called as a statement of this connection changes the index of names, within its transaction, or
    /// within the statement itself outside one; an empty one is called no more.
    void whenNamesChange(std::function<void()> heed) { m_namesChanging = std::move(heed); }

    QString property(const QString& key, const QString& fallback = {});
    void setProperty(const QString& key, const QString& value);

private:
    /// Statements go straight through SQLite: what Qt adds to each one, such as the record of its columns and a name
    /// for each bound value, costs as much as storing or reading the row does. Returns the statement with \a values
    /// bound, ready for its first step.
    sqlite3_stmt* prepared(const char* sql, const Values& values);
    /// False at the end of the rows, when the statement is ready for its next use.
    bool next(sqlite3_stmt* statement);
    void reset(sqlite3_stmt* statement);
    /// A statement whose rows, if any, nobody reads.
    void step(const char* sql, const Values& values);
    void upgrade();
    std::function<void()> markOfPending() const;

    QSqlDatabase m_connection;
    sqlite3* m_handle = nullptr;
    struct Statement
    {
        sqlite3_stmt* statement = nullptr;
        /// The texts and bytes bound to it, which SQLite reads where they lie.
        std::vector<QByteArray> bound;
    };
    std::unordered_map<const char*, Statement> m_statements;
    bool m_inTransaction = false;
    std::vector<std::function<void()>> m_afterCommit;
    std::vector<Pending*> m_pending;
    std::function<void()> m_namesChanging;
    /// The writer's, which copies its log back into the file beside it.
    std::unique_ptr<Checkpointer> m_checkpointer;
};

} // namespace service
