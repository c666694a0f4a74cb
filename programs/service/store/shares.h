#pragma once

#include <QVector>

namespace service {

class Database;

/// One shared file or folder.
struct Share
{
    qint64 itemId = 0;
    /// Seconds since 1970.
    qint64 created = 0;
};

/// The files and folders that the person shares, kept with the store. A share outlives the removal of its item, which
/// may come back from the recycle bin; it is for the caller to pass over those that are gone.
class Shares
{
public:
    explicit Shares(Database& database);

    /// Keeps the earlier share of the item if there is one, and returns the item's share.
    Share add(qint64 itemId);
    /// False when the item was not shared.
    bool remove(qint64 itemId);
    /// The newest first.
    QVector<Share> all();

private:
    Database& m_database;
};

} // namespace service
