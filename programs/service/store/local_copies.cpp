/*
 * Keeps one database row per path and finds a folder's rows by a range of the key, so that a file
 * and a whole folder go through the same statements. Rows become LocalCopy values through
 * readCopy(). Each change runs its statement first and leaves its signal to the database's
 * afterCommit().
 */
#include "programs/service/store/local_copies.h"

#include "programs/service/store/database.h"

// A range of the primary key, since "0" is the character after "/". Its values come from rangeOf().
#define AT_OR_BELOW " WHERE path = ? OR (path > ? AND path < ?)"

namespace service {
namespace {

Database::Values rangeOf(const QString& path)
{
    // For "/a" the range runs from "/a/" up to "/a0": it takes "/a/x" but neither "/ab" nor
    // "/a-b".
    return {path, QString(path + '/'), QString(path + '0')};
}

LocalCopy readCopy(const Database::Row& row)
{
    return {row.value(0).toString(),
            row.value(1).toLongLong(),
            row.value(2).toLongLong(),
            {row.value(3).toLongLong(), row.value(4).toLongLong(), row.value(5).toLongLong()}};
}

} // namespace

LocalCopies::LocalCopies(Database& database)
    : m_database(database)
{
}

std::optional<LocalCopy> LocalCopies::find(const QString& path)
{
    return m_database.row("SELECT * FROM local_copies WHERE path = ?", {path}, readCopy);
}

QVector<LocalCopy> LocalCopies::atOrBelow(const QString& path)
{
    return m_database.rows("SELECT * FROM local_copies" AT_OR_BELOW, rangeOf(path), readCopy);
}

void LocalCopies::record(const LocalCopy& copy)
{
    m_database.run("REPLACE INTO local_copies VALUES (?, ?, ?, ?, ?, ?)",
                   {copy.path, copy.itemId, copy.version, copy.stamp.size, copy.stamp.modifiedNs, copy.stamp.inode});
    m_database.afterCommit([this, copy] { emit recorded(copy); });
}

void LocalCopies::forget(const QString& path)
{
    m_database.run("DELETE FROM local_copies" AT_OR_BELOW, rangeOf(path));
    m_database.afterCommit([this, path] { emit forgotten(path); });
}

void LocalCopies::move(const QString& from, const QString& to)
{
    // Moving "/a" to "/b" turns "/a/x" into "/b" plus "/x", and "/a" itself into "/b"; a row
    // already at a new path is replaced.
    m_database.run("UPDATE OR REPLACE local_copies SET path = ? || substr(path, length(?) + 1)" AT_OR_BELOW,
                   Database::Values{to, from} + rangeOf(from));
    m_database.afterCommit([this, to] { emit moved(to); });
}

} // namespace service
