/*
 * Maps stored items to paths below the cache root and back, and keeps the files there in step with
 * the store. The store's signals for moved and removed items lead to follow() and evict(), which
 * change the disk and the records of local copies together.
 */
#include "programs/service/store/cache.h"

#include "programs/service/failure.h"
#include "programs/service/store/database.h"
#include "programs/service/store/local_copies.h"
#include "programs/service/store/names.h"

#include <QDir>

namespace service {
namespace {

const char kRootProperty[] = "cache/root";

// Goes depth first, so that a folder holding only empty folders becomes empty itself. rmdir
// refuses a folder with anything left in it, which keeps files, and links are not entered.
void removeEmptyFolders(const QString& path)
{
    for (const QString& name :
         QDir(path).entryList(QDir::Dirs | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot))
        removeEmptyFolders(path + '/' + name);
    QDir().rmdir(path);
}

} // namespace

Cache::Cache(FileStore& store, LocalCopies& copies, Database& database, const QString& defaultRoot)
    : m_store(store)
    , m_copies(copies)
    , m_database(database)
    , m_defaultRoot(defaultRoot)
{
    // Has to come first, as pathOf() below builds on m_root.
    reload();
    if (!QDir().mkpath(pathOf(store.personalRoot())))
        throw Failure::ofFile(m_root);
    connect(&store, &FileStore::itemMoved, this, guarded(this, &Cache::follow));
    connect(&store, &FileStore::itemRemoved, this, guarded(this, &Cache::evict));
}

void Cache::reload()
{
    m_root = m_database.property(kRootProperty, m_defaultRoot);
}

void Cache::setRoot(const QString& root)
{
    // Stored before the member changes, so that a failure to store leaves the old root in use.
    m_database.setProperty(kRootProperty, root);
    m_root = root;
}

QString Cache::pathOf(const Item& item)
{
    return m_root + '/' + m_store.pathOf(item);
}

std::optional<Item> Cache::itemAt(const QString& path)
{
    if (!liesBelow(path, m_root))
        return {};
    // The walk starts at a default Item, which stands for the cache root. Below the root /c, the
    // path /c/Docs/a.txt looks up Docs and then a.txt in it; after a name that is not found, the
    // item stays empty.
    std::optional<Item> item = Item();
    for (const QString& name : path.mid(m_root.size() + 1).split('/')) {
        if (item)
            item = m_store.findChild(item->id, name);
    }
    return item;
}

bool Cache::isCurrent(const Item& file, const QString& path)
{
    const auto copy = m_copies.find(path);
    // The recorded stamp is deliberately not compared, so an edited file still counts. fileStamp()
    // only shows that the file is there.
    return copy && copy->itemId == file.id && copy->version == file.version && os::fileStamp(path);
}

// When the new place is taken, the copies stay where they are, and their edits still reach the right files.
void Cache::follow(const Item& item, const Item&, const QString& oldPath)
{
    const QString from = m_root + '/' + oldPath;
    const QString to = pathOf(item);
    if (!os::nameExists(from))
        return;
    // Empty folders left at the new place would block the exclusive rename. If files lie there,
    // they stay and the rename fails.
    removeEmptyFolders(to);
    if (QDir().mkpath(folderOf(to)) && os::renameExclusive(from, to))
        m_copies.move(from, to);
}

void Cache::evict(const Item&, const QString& oldPath)
{
    const QString path = m_root + '/' + oldPath;
    // Taken before forget() drops the records, as the stamps are still needed below.
    const QVector<LocalCopy> copies = m_copies.atOrBelow(path);
    m_copies.forget(path);
    for (const LocalCopy& copy : copies) {
        // A file changed since it was recorded has another stamp and stays, and so do the folders
        // above it.
        if (os::fileStamp(copy.path) == copy.stamp)
            QFile::remove(copy.path);
    }
    removeEmptyFolders(path);
}

} // namespace service
