#pragma once

#include "programs/service/store/file_store.h"

namespace service {

class Database;
class LocalCopies;

/// The folder in which stored files are opened and edited. It mirrors the groups and their folders, holds only what
/// was fetched, and follows renames, moves and removals. It never deletes a file that holds anything of its own.
/// The person may move it: where it lies is kept in the store, \a defaultRoot until then.
class Cache : public QObject
{
public:
    Cache(FileStore& store, LocalCopies& copies, Database& database, const QString& defaultRoot);

    QString root() const { return m_root; }
    /// Where the store says it lies, as a reader sees it in its snapshot.
    void reload();
    /// From now on, in the open transaction, the cache lies at \a root. Moving the files is the caller's.
    void setRoot(const QString& root);
    /// The folder of the backups that a settled conflict leaves: the person's own, never cleared.
    QString backupFolder() const { return m_root + "/cachebackup"; }
    /// Where the item lies once it is fetched.
    QString pathOf(const Item& item);
    std::optional<Item> itemAt(const QString& path);
    /// Whether the cached file is the current version, or an edit of it.
    bool isCurrent(const Item& file, const QString& path);

private:
    void follow(const Item& item, const Item& before, const QString& oldPath);
    void evict(const Item& item, const QString& oldPath);

    FileStore& m_store;
    LocalCopies& m_copies;
    Database& m_database;
    const QString m_defaultRoot;
    QString m_root;
};

} // namespace service
