/*
 * Keeps at most one row for each shared item, read from the database at each call with nothing
 * held in memory.
 */
#include "programs/service/store/shares.h"

#include "programs/service/store/database.h"

#include <QDateTime>

namespace service {

Shares::Shares(Database& database)
    : m_database(database)
{
}

Share Shares::add(qint64 itemId)
{
    // Adding an item again leaves its first row alone, so the time returned is read back rather
    // than taken from the clock.
    m_database.run("INSERT INTO shares VALUES (?, ?) ON CONFLICT DO NOTHING",
                   {itemId, QDateTime::currentSecsSinceEpoch()});
    return {itemId, m_database.value("SELECT created FROM shares WHERE item_id = ?", {itemId}).toLongLong()};
}

bool Shares::remove(qint64 itemId)
{
    return m_database.run("DELETE FROM shares WHERE item_id = ?", {itemId}) > 0;
}

QVector<Share> Shares::all()
{
    // The item id settles the order of shares made within the same second.
    return m_database.rows("SELECT item_id, created FROM shares ORDER BY created DESC, item_id DESC", {},
                           [](const Database::Row& row) {
                               return Share{row.value(0).toLongLong(), row.value(1).toLongLong()};
                           });
}

} // namespace service
