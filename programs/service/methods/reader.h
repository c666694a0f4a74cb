#pragma once

#include "programs/service/account.h"
#include "programs/service/records.h"
#include "programs/service/store/cache.h"
#include "programs/service/store/database.h"
#include "programs/service/store/file_store.h"
#include "programs/service/store/local_copies.h"
#include "programs/service/store/name_memory.h"

namespace service {

/// What a method that only reads sees, on a thread of its own beside the writer: a connection of its own to the store,
/// which refuses to write and sees only what was committed, and the account as it was when the call came. Nothing of
/// it is shared with the writer but the copy of the names in memory, which is made for readers, so a method that needs
/// the service's other state is no reader.
class Reader
{
public:
    /// Where the writer keeps the store.
    struct Paths
    {
        QString folder;
        QString database;
        QString contents;
        QString cache;
        /// The copy of the store's names, if any, which outlives the readers.
        const names::InMemory* names = nullptr;
    };

    /// On the thread that is to use it. Throws Failure.
    explicit Reader(const Paths& paths);

    Database database;
    FileStore files;
    LocalCopies copies;
    Cache cache;
    const Records records;
    /// The copy of the names, or null, and where they stood as this reader's snapshot was taken.
    const names::InMemory* const names;
    names::InMemory::Mark namesMark = 0;

    const Account::Owner& owner() const { return m_owner; }
    bool isCompany() const { return !m_owner.profile.companyId.isEmpty(); }
    /// As Account::totalBytes() tells it.
    qint64 totalBytes();

    /// Runs \a work over one snapshot of the store, for the account as \a owner describes it. Throws Failure.
    void read(const Account::Owner& owner, const std::function<void()>& work);

private:
    const QString m_folder;
    Account::Owner m_owner;
};

} // namespace service
