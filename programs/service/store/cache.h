#pragma once

#include "programs/service/store/file_store.h"

namespace service {

class LocalCopies;

/// The folder in which stored files are opened and edited. It mirrors the groups and their folders, holds only what
/// was fetched, and follows renames, moves and removals. It never deletes a file that holds anything of its own.
class Cache : public QObject
{
public:
    Cache(FileStore& store, LocalCopies& copies, const QString& root);

    QString root() const { return m_root; }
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
    const QString m_root;
};

} // namespace service
