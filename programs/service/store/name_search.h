#pragma once

#include "programs/service/store/file_store.h"

#include <QStringList>

#include <functional>

struct sqlite3;

namespace qzr {
class NameMatch;
}

namespace service {

class Database;

/// The search of items by name, through an index of their names in the store: the table "name_index" holds the name
/// of every live item but the groups' roots, folded as qzr::NameMatch folds it, by a key that orders its rows as a
/// search gives them, the newest first. A page reads the folded names from the newest on until it is full, and no
/// item beside its own; triggers keep the index as the items change, in the same transaction. Where a copy of the
/// index in memory holds the names of the reader's snapshot (InMemory), the page is read from that copy.
namespace names {

class InMemory;

/// Makes the index's folding known to a connection, which needs it to read or change the items, and calls
/// \a changing, where it is set, as a statement of the connection changes the index. Throws Failure.
void addFolding(sqlite3* connection, const std::function<void()>* changing);

/// Builds the index anew, in one transaction, where it is missing or was folded otherwise than this build folds.
/// Throws Failure.
void keepIndex(Database& database);

/// The live items but the groups' roots whose names \a match takes, newest first and by id among those of one
/// second, \a count of them after the first \a offset; in a reader's store or the writer's. The page comes from
/// \a copy, where that holds the names of the snapshot that \a database reads, which was taken after \a copy gave
/// \a mark. Throws Failure.
QVector<Item> search(Database& database, const qzr::NameMatch& match, int offset, int count,
                     const InMemory* copy = nullptr, quint64 mark = 0);

} // namespace names
} // namespace service
