/*
 * Builds a read-only view of the store, then runs each call's work on it under that call's
 * account.
 */
#include "programs/service/methods/reader.h"

namespace service {

Reader::Reader(const Paths& paths)
    : database(paths.database, Database::Use::Read)
    , files(database, paths.contents, FileStore::Role::Reader)
    , copies(database)
    , cache(files, copies, database, paths.cache)
    , records(files, cache, m_owner)
    , names(paths.names)
    , m_folder(paths.folder)
{
}

qint64 Reader::totalBytes()
{
    return totalBytesOf(m_owner.profile, files, m_folder);
}

void Reader::read(const Account::Owner& owner, const std::function<void()>& work)
{
    // Set first, since totalBytes() counts for this owner when the work calls it.
    m_owner = owner;
    namesMark = names ? names->mark() : 0;
    database.snapshot([this, &work] {
        // Inside the snapshot, so the cache matches the rows the work reads.
        cache.reload();
        work();
    });
}

} // namespace service
