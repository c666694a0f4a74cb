/*
 * Keeps groups, folders, files and their versions as rows of a database, and the bytes of files in
 * one folder under their hashes. A change checks its name, place and space where these apply, then
 * writes its rows in a transaction; signals and the deletion of contents wait for the commit
 * through afterCommit(). New rows of items go through insert(), renames and moves through
 * relocate(). A removal marks a whole tree with the id of its topmost item, and erase() later
 * finds the rows by that mark. The claims and the versions together decide whether a content file
 * may go, under one mutex. The database must outlive the store, whose byte count signs off from it
 * at the end.
 */
#include "programs/service/store/file_store.h"

#include "platform/os/local_file.h"
#include "platform/os/save_file.h"
#include "programs/service/store/database.h"
#include "programs/service/store/name_search.h"
#include "programs/service/store/names.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>

#include <cmath>

// Precedes a statement that reads the ids of an item and of everything in it from "tree".
#define WITH_TREE                                                                                                      \
    "WITH RECURSIVE tree (id) AS (SELECT ? UNION ALL "                                                                 \
    "SELECT items.id FROM items JOIN tree ON parent_id = tree.id WHERE removed = 0) "

namespace service {
namespace {

/// From this size on a removed content is freed on a thread of its own.
constexpr qint64 kSlowRemovalSize = 64 * 1024 * 1024;

/// A size as the pages write one: "194.3 KB", counted in steps of 1024, with one decimal below 100 of a unit.
QString sizeText(qint64 bytes)
{
    static const char* const kUnits[] = {"B", "KB", "MB", "GB", "TB"};
    double value = double(bytes);
    int unit = 0;
    // The rounded value is compared, so that no size is written as 1024 of a unit: 1048575 bytes
    // are 1023.999 KB, which would round to 1024 KB, and become 1 MB instead.
    for (; std::round(value) >= 1024 && unit < int(std::size(kUnits)) - 1; ++unit)
        value /= 1024;
    const int decimals = unit > 0 && value < 100 ? 1 : 0;
    // As the pages do, 2.0 is written 2.
    const QString number = QString::number(value, 'f', decimals).remove(QRegularExpression("\\.0$"));
    return number + ' ' + kUnits[unit];
}

// The columns of a row of items, the mark of removal included; what a query selects after
// "items.*" starts at this index.
constexpr int kItemColumns = 11;

// Reads columns by position, so a query must select them in the order of the table. The last one,
// the mark of removal, is left out.
Item readItem(const Database::Row& row)
{
    return {row.value(0).toLongLong(), row.value(1).toLongLong(), row.value(2).toLongLong(), row.value(3).toString(),
            row.value(4).toBool(),     row.value(5).toLongLong(), row.value(6).toLongLong(), row.value(7).toString(),
            row.value(8).toLongLong(), row.value(9).toLongLong()};
}

// Column 0, the id of the file, is skipped. A query that names its columns must still keep these
// five places.
Version readVersion(const Database::Row& row)
{
    return {row.value(1).toLongLong(), {row.value(2).toLongLong(), row.value(3).toString()}, row.value(4).toLongLong()};
}

void refuseRoot(const Item& item)
{
    if (item.isRoot())
        throw Failure{ErrorCode::InvalidArgument, FileStore::tr("“%1” cannot be moved or removed.").arg(item.name)};
}

} // namespace

/// What the new files of the open transaction add to the bytes in use, written once before its commit.
class AddedBytes : public Database::Pending
{
public:
    explicit AddedBytes(Database& database)
        : m_database(database)
    {
        // From here on the database holds a reference to this object, so it must neither move nor
        // end without forgo().
        m_database.keep(*this);
    }
    ~AddedBytes() override { m_database.forgo(*this); }
    Q_DISABLE_COPY_MOVE(AddedBytes)

    void add(qint64 bytes) { m_bytes += bytes; }
    qint64 bytes() const { return m_bytes; }

    void write() override
    {
        // The count is set to zero as it is written, so that usedBytes(), which adds it to the
        // stored sum, does not count the same bytes twice.
        if (m_bytes != 0)
            m_database.run("UPDATE usage SET bytes = bytes + ?", {std::exchange(m_bytes, 0)});
    }
    std::function<void()> mark() override
    {
        // The count is captured by value: calling the result takes back what was added since, as
        // undoing the rows of those files requires.
        return [this, bytes = m_bytes] { m_bytes = bytes; };
    }

private:
    Database& m_database;
    qint64 m_bytes = 0;
};

FileStore::FileStore(Database& database, const QString& contentsFolder, Role role)
    : m_database(database)
    , m_contentsFolder(contentsFolder)
    , m_role(role)
{
    // A reader gets no count of added bytes, no folder, no marker and no first groups, all of
    // which would write.
    if (role == Role::Reader)
        return;
    // This comes before the first groups are made, because insert() adds to it when it exists.
    m_added = std::make_unique<AddedBytes>(database);
    if (!QDir().mkpath(contentsFolder))
        throw Failure::ofFile(contentsFolder);
    names::keepIndex(m_database);
    // The marker lasts while the service runs, so that its presence at a start tells of a kill. It needs no sync: lost,
    // it costs only files that nothing uses.
    if (QFile marker(openMarkerPath()); marker.exists())
        removeStrayContents();
    else if (!marker.open(QIODevice::WriteOnly))
        logFailure(Failure::ofFile(openMarkerPath()));
    // Both groups are made in one transaction. If only the first were stored, the list would not
    // be empty at the next start, and the second would never be made.
    if (groups().isEmpty()) {
        m_database.transaction([this] {
            createGroup(tr("My Cloud Documents"), kPersonalGroup);
            createGroup(tr("Cloud Backup"), kBackupGroup);
        });
    }
}

FileStore::~FileStore()
{
    // The marker goes only after the last slow removal. A kill during the wait then still leaves
    // it, and the next start clears what remained.
    m_removals.waitForDone();
    if (m_role == Role::Owner)
        QFile::remove(openMarkerPath());
}

QVector<Group> FileStore::groups()
{
    return m_database.rows("SELECT items.*, type FROM groups JOIN items USING (id) WHERE removed = 0 ORDER BY id", {},
                           [](const Database::Row& row) {
                               return Group{readItem(row), row.value(kItemColumns).toString()};
                           });
}

Item FileStore::personalRoot()
{
    // Without such a group the id becomes 0, which no item has, so folder() throws NotFound.
    return folder(m_database.value("SELECT id FROM groups WHERE type = ?", {kPersonalGroup}).toLongLong());
}

Item FileStore::createGroup(const QString& name, const QString& type)
{
    // Roots lie in the folder 0, so two groups cannot share a name.
    checkPlace(0, name);
    Item root;
    m_database.transaction([&] {
        // The empty parent gives the item the parent 0, which makes it a root. Its group is its
        // own id, known only after the insertion, hence the update that follows.
        root = insert({}, {.name = name, .isFolder = true});
        root.groupId = root.id;
        m_database.run("UPDATE items SET group_id = id WHERE id = ?", {root.id});
        m_database.run("INSERT INTO groups VALUES (?, ?)", {root.id, type});
    });
    return announce(root);
}

std::optional<Item> FileStore::find(qint64 id)
{
    return m_database.row("SELECT * FROM items WHERE id = ? AND removed = 0", {id}, readItem);
}

std::optional<Item> FileStore::findChild(qint64 folderId, const QString& name)
{
    return m_database.row("SELECT * FROM items WHERE parent_id = ? AND removed = 0 AND name = ?", {folderId, name},
                          readItem);
}

Item FileStore::item(qint64 id)
{
    if (const auto found = find(id))
        return *found;
    throw Failure{ErrorCode::NotFound, tr("The file or folder does not exist any more.")};
}

Item FileStore::folder(qint64 id)
{
    const Item found = item(id);
    if (!found.isFolder)
        throw Failure{ErrorCode::InvalidArgument, tr("“%1” is not a folder.").arg(found.name)};
    return found;
}

Item FileStore::file(qint64 id)
{
    const Item found = item(id);
    if (found.isFolder)
        throw Failure{ErrorCode::InvalidArgument, tr("“%1” is a folder.").arg(found.name)};
    return found;
}

QVector<Item> FileStore::children(qint64 folderId)
{
    return m_database.rows("SELECT * FROM items WHERE parent_id = ? AND removed = 0 ORDER BY name", {folderId},
                           readItem);
}

QVector<Item> FileStore::children(qint64 folderId, const QString& after, int count)
{
    // Continues by name and not by offset: passing the last name of one page gives the next, with
    // nothing skipped or repeated when earlier items come or go in between.
    return m_database.rows("SELECT * FROM items WHERE parent_id = ? AND removed = 0 AND name > ? ORDER BY name LIMIT ?",
                           {folderId, after, count}, readItem);
}

QVector<Descendant> FileStore::descendants(qint64 folderId)
{
    QVector<Descendant> found;
    const auto addChildren = [&](qint64 id, const QString& prefix) {
        for (const Item& child : children(id))
            found << Descendant{child, prefix + child.name};
    };
    addChildren(folderId, {});
    // The list serves as its own queue: the loop appends the children of each folder it reaches
    // and so goes on until no folder is left. A folder "a" with "b.txt" in it gives "a", then
    // "a/b.txt". copy() relies on a folder coming before its contents.
    for (int i = 0; i < found.size(); ++i) {
        if (found[i].item.isFolder)
            addChildren(found[i].item.id, found[i].path + '/');
    }
    return found;
}

QVector<Item> FileStore::trailTo(const Item& item)
{
    // The given item is taken as it is, and only the folders above it are read. If one of those
    // was removed, item() throws NotFound.
    QVector<Item> trail{item};
    while (!trail.first().isRoot())
        trail.prepend(this->item(trail.first().parentId));
    return trail;
}

QString FileStore::pathOf(const Item& item)
{
    QStringList names;
    for (const Item& step : trailTo(item))
        names << step.name;
    return names.join('/');
}

QString FileStore::freeNameIn(const Item& folder, const QString& name)
{
    return freeName(name, [&](const QString& candidate) { return findChild(folder.id, candidate).has_value(); });
}

QVector<Item> FileStore::recycleBin()
{
    // What a removed folder took along bears the folder's id in "removed", so only the topmost
    // item bears its own. With folder 5 and its file 8 removed together, both have 5, and only the
    // folder is listed.
    return m_database.rows("SELECT * FROM items WHERE removed = id", {}, readItem);
}

// SQLite takes a limit of -1 as none, so any negative count becomes -1. The NULL keeps the place
// of the hash for readVersion().
QVector<Version> FileStore::versions(qint64 fileId, qint64 offset, qint64 count)
{
    // The hash of their contents stays unread: a listing has no use for it, and it is most of a row.
    return m_database.rows("SELECT item_id, number, size, NULL, created FROM versions WHERE item_id = ? ORDER BY "
                           "number DESC LIMIT ? OFFSET ?",
                           {fileId, count < 0 ? -1 : count, std::max<qint64>(offset, 0)}, readVersion);
}

Version FileStore::version(const Item& file, qint64 number)
{
    // The current version comes from the caller's item without a query, so it is as fresh as that
    // item. Its time is that of the last change, the same that insertVersion() stores.
    if (number == 0)
        return {file.version, {file.size, file.hash}, file.modified};
    if (const auto found =
            m_database.row("SELECT * FROM versions WHERE item_id = ? AND number = ?", {file.id, number}, readVersion)) {
        return *found;
    }
    throw Failure{ErrorCode::NotFound, tr("“%1” has no such version.").arg(file.name)};
}

bool FileStore::hasVersionWith(qint64 fileId, const QString& hash)
{
    return m_database.value("SELECT 1 FROM versions WHERE item_id = ? AND hash = ?", {fileId, hash}).isValid();
}

Item FileStore::createFolder(const Item& parent, const QString& name)
{
    checkPlace(parent.id, name);
    return announce(insert(parent, {.name = name, .isFolder = true}));
}

Item FileStore::ensureFolder(const Item& parent, const QString& name)
{
    const auto existing = findChild(parent.id, name);
    // When a file has that name, createFolder() refuses it as taken.
    return existing && existing->isFolder ? *existing : createFolder(parent, name);
}

Item FileStore::createEmptyFile(const Item& parent, const QString& name)
{
    // Every empty file has this same hash, so they all share one content file, which is written
    // before any row refers to it.
    const QString hash = QCryptographicHash::hash({}, QCryptographicHash::Sha256).toHex();
    if (!os::saveFile(contentPath(hash), {}))
        throw Failure::ofFile(name);
    return createFile(parent, name, {0, hash});
}

qint64 FileStore::reserveId()
{
    // Moves SQLite's own counter on, so that no later insertion is given this id: from 41 it goes
    // to 42, and the next new item gets 43. An id whose upload never comes is merely skipped. The
    // groups made by the constructor ensure that the counter has a row.
    m_database.run("UPDATE sqlite_sequence SET seq = seq + 1 WHERE name = 'items'");
    return m_database.value("SELECT seq FROM sqlite_sequence WHERE name = 'items'").toLongLong();
}

Item FileStore::createFile(const Item& parent, const QString& name, const Content& content, qint64 reservedId)
{
    checkName(name);
    checkSpaceFor(content.size);
    try {
        return announce(insert(parent, {.id = reservedId, .name = name, .size = content.size, .hash = content.hash}));
    } catch (const Failure&) {
        // The index of places refuses a name that is taken, which spares looking for it first, file after file.
        if (findChild(parent.id, name))
            throw Failure::nameTaken(name);
        // When the name is still free, the insertion failed for another reason, which is passed on
        // unchanged.
        throw;
    }
}

Item FileStore::createFileIn(qint64 folderId, const QString& name, const Content& content, qint64 reservedId)
{
    QVariant group;
    // The remembered group also spares the check that the folder still exists, so relocate() and
    // markRemoved() clear this table.
    if (m_groupsOfFolders && m_groupsOfFolders->contains(folderId))
        group = m_groupsOfFolders->value(folderId);
    else
        group = m_database.value("SELECT group_id FROM items WHERE id = ? AND removed = 0 AND is_folder", {folderId});
    if (m_groupsOfFolders && group.isValid())
        m_groupsOfFolders->insert(folderId, group.toLongLong());
    // Without it, the folder says what is wrong.
    const Item parent = group.isValid() ? Item{.id = folderId, .groupId = group.toLongLong()} : folder(folderId);
    // A parent built here has only its id and group, which is all that createFile() and insert()
    // use of it.
    return createFile(parent, name, content, reservedId);
}

Item FileStore::addVersion(Item file, const Content& content)
{
    // Only the current version counts against the quota, so the difference is asked for: replacing
    // 10 MB by 12 MB needs 2 MB, and a smaller content always passes.
    checkSpaceFor(content.size - file.size);
    file.size = content.size;
    file.hash = content.hash;
    file.modified = QDateTime::currentSecsSinceEpoch();
    // The number follows the caller's item, which must therefore be current: a stale one would
    // give a number that is already in use.
    ++file.version;
    m_database.transaction([&] {
        m_database.run("UPDATE items SET size = ?, hash = ?, modified = ?, version = ? WHERE id = ?",
                       {file.size, file.hash, file.modified, file.version, file.id});
        insertVersion(file);
    });
    m_database.afterCommit([this, file] { emit versionAdded(file); });
    return file;
}

Item FileStore::rename(const Item& item, const QString& name)
{
    // The parent is rebuilt from the item itself. A group's root may be renamed too, since
    // refuseRoot() is not asked here.
    return relocate(item, {.id = item.parentId, .groupId = item.groupId}, name);
}

Item FileStore::move(const Item& item, const Item& target, const QString& name)
{
    refuseRoot(item);
    if (contains(item, target))
        throw Failure{ErrorCode::InvalidArgument, tr("A folder cannot be moved into itself.")};
    return relocate(item, target, name.isEmpty() ? item.name : name);
}

Item FileStore::copy(const Item& item, const Item& target)
{
    if (contains(item, target))
        throw Failure{ErrorCode::InvalidArgument, tr("A folder cannot be copied into itself.")};
    // Read before anything is inserted, so that the list holds only the originals.
    const QVector<Descendant> inside = descendants(item.id);
    qint64 bytes = item.size;
    for (const Descendant& descendant : inside)
        bytes += descendant.item.size;
    checkSpaceFor(bytes);

    Item top = item;
    // The id 0 lets the database choose a new one; the rest of the item is kept or set by
    // insert().
    top.id = 0;
    top.name = freeNameIn(target, item.name);
    checkName(top.name);
    m_database.transaction([&] {
        top = insert(target, top);
        // Maps the id of each original to its copy. An entry still has its old parent's id, which
        // leads to the new parent: if folder 6 was copied as 21, a file with the parent 6 is
        // inserted into 21. Each copied file starts at version 1 with the same hash, without its
        // older versions.
        QHash<qint64, Item> copies{{item.id, top}};
        for (const Descendant& descendant : inside) {
            Item entry = descendant.item;
            entry.id = 0;
            copies.insert(descendant.item.id, insert(copies.value(entry.parentId), entry));
        }
    });
    return announce(top);
}

void FileStore::remove(const Item& item)
{
    m_database.transaction([&] {
        takeAway(item);
        // Registered after the itemRemoved() of takeAway(), so that the two signals come in that
        // order.
        m_database.afterCommit([this, item] { emit itemRecycled(item); });
    });
}

void FileStore::removeCompletely(const Item& item)
{
    m_database.transaction([&] {
        takeAway(item);
        erase(item);
    });
}

void FileStore::removeGroup(const Item& root)
{
    const bool shared =
        m_database.value("SELECT 1 FROM groups WHERE id = ? AND type = ?", {root.id, kSharedGroup}).isValid();
    if (!root.isRoot() || !shared)
        throw Failure{ErrorCode::InvalidArgument, tr("“%1” cannot be moved or removed.").arg(root.name)};
    m_database.transaction([&] {
        m_database.run("DELETE FROM groups WHERE id = ?", {root.id});
        // Calls markRemoved() directly, because takeAway() refuses every root.
        markRemoved(root);
        erase(root);
    });
}

void FileStore::erase(const Item& item)
{
    // The order matters: the hashes are read while the versions exist, and the versions are
    // deleted while the items that select them still exist.
    const auto hashes =
        m_database.rows("SELECT DISTINCT hash FROM versions WHERE item_id IN (SELECT id FROM items WHERE removed = ?)",
                        {item.id}, [](const Database::Row& row) { return row.value(0).toString(); });
    m_database.run("DELETE FROM versions WHERE item_id IN (SELECT id FROM items WHERE removed = ?)", {item.id});
    m_database.run("DELETE FROM items WHERE removed = ?", {item.id});
    // The files go only after the commit. If they went earlier, a transaction that failed would
    // bring back versions whose bytes are lost.
    m_database.afterCommit([this, hashes] { removeUnusedContents(hashes); });
}

void FileStore::removeUnusedContents(const QVector<QString>& hashes)
{
    const QMutexLocker claimsLocked(&m_claimsMutex);
    for (const QString& hash : hashes) {
        // A claimed content is passed over here; the end of its last claim asks again whether it
        // is needed.
        if (!m_claims.contains(hash))
            removeContentUnlessUsed(hash);
    }
}

// The lock of the claims is held, so that no worker can claim the content and place it while it goes. A large file
// takes the disk a while to free, more than half a second for a gigabyte: it leaves its name at once, and is removed
// on a thread of its own, so that whatever released it answers first. A kill meanwhile leaves it to the next start.
void FileStore::removeContentUnlessUsed(const QString& hash)
{
    // The whole hash is compared as an expression: as a column equal to the value, SQLite would put the value in the
    // column's place in the index's expression too, and then find no index for it.
    if (m_database
            .value("SELECT 1 FROM versions WHERE substr(hash, 1, 8) = substr(?1, 1, 8) AND +hash = ?1 LIMIT 1", {hash})
            .isValid())
        return;
    const QString path = contentPath(hash);
    // The late removal must not work under the hash itself: the same content may be stored again
    // meanwhile, and the new file would be deleted.
    const QString leaving = m_contentsFolder + "/.leaving-" + hash;
    const auto stamp = os::fileStamp(path);
    // A missing or smaller file, or one that could not be renamed, is removed at once under its
    // own name.
    if (!stamp || stamp->size < kSlowRemovalSize || !os::renameReplacing(path, leaving)) {
        QFile::remove(path);
        return;
    }
    m_removals.start([leaving] { QFile::remove(leaving); });
}

// May run only before any content is placed for a coming commit, since such a file has no version
// yet and would be deleted. The constructor is its one caller.
void FileStore::removeStrayContents()
{
    const auto used = m_database.rows("SELECT DISTINCT hash FROM versions", {},
                                      [](const Database::Row& row) { return row.value(0).toString(); });
    const QSet<QString> kept(used.cbegin(), used.cend());
    // Hidden files are listed too, because a removal that was cut short leaves a name that begins
    // with a dot. Such a name is no hash, so it is never among those kept.
    for (const QString& name : QDir(m_contentsFolder).entryList(QDir::Files | QDir::Hidden)) {
        if (!kept.contains(name))
            QFile::remove(contentPath(name));
    }
}

qint64 FileStore::usedBytes()
{
    // The stored sum lacks the new files of the open transaction until they are written, so they
    // are added here. A later check in the same transaction thus sees the earlier files.
    return m_database.value("SELECT bytes FROM usage").toLongLong() + (m_added ? m_added->bytes() : 0);
}

void FileStore::checkSpaceFor(qint64 moreBytes)
{
    // What adds nothing passes even when the quota is already exceeded.
    if (!m_quota || moreBytes <= 0)
        return;
    // Filling the quota exactly is allowed. With 95 MB used of 100 MB, 8 MB more lack 3 MB, and
    // the message asks to free those.
    if (const qint64 missing = usedBytes() + moreBytes - *m_quota; missing > 0) {
        throw Failure{ErrorCode::QuotaExceeded,
                      tr("There is not enough cloud space. Free %1 and try again.").arg(sizeText(missing))};
    }
}

void FileStore::checkPlace(qint64 folderId, const QString& name)
{
    checkName(name);
    if (findChild(folderId, name))
        throw Failure::nameTaken(name);
}

Item FileStore::insert(const Item& parent, Item item)
{
    item.groupId = parent.groupId;
    item.parentId = parent.id;
    item.version = item.isFolder ? 0 : 1;
    item.created = item.modified = QDateTime::currentSecsSinceEpoch();
    m_database.transaction([&] {
        // An id of 0 becomes NULL, for which SQLite assigns the next id; a reserved id is stored
        // as given. The last 0 means not removed.
        item.id = m_database.insert("INSERT INTO items VALUES (nullif(?, 0), ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)",
                                    {item.id, item.groupId, item.parentId, item.name, item.isFolder, item.size,
                                     item.version, item.hash, item.created, item.modified});
        if (!item.isFolder)
            insertVersion(item);
        if (m_added)
            m_added->add(item.size);
    });
    return item;
}

void FileStore::takeAway(const Item& item)
{
    refuseRoot(item);
    markRemoved(item);
}

void FileStore::markRemoved(const Item& item)
{
    // A folder remembered here would otherwise still take new files from createFileIn() after its
    // removal.
    if (m_groupsOfFolders)
        m_groupsOfFolders->clear();
    const QString path = pathOf(item);
    // The first value is where the tree starts, the second the mark. Items inside that were
    // removed earlier are not reached, so they keep their own mark and their own place in the
    // recycle bin.
    m_database.run(WITH_TREE "UPDATE items SET removed = ? WHERE id IN tree", {item.id, item.id});
    m_database.afterCommit([this, item, path] { emit itemRemoved(item, path); });
}

Item FileStore::announce(const Item& created)
{
    m_database.afterCommit([this, created] { emit itemCreated(created); });
    return created;
}

void FileStore::insertVersion(const Item& file)
{
    m_database.run("INSERT INTO versions VALUES (?, ?, ?, ?, ?)",
                   {file.id, file.version, file.size, file.hash, file.modified});
}

Item FileStore::relocate(const Item& item, const Item& parent, const QString& name)
{
    // An unchanged place must return before checkPlace(), which would find the item itself and
    // call its name taken. No signal is sent for it.
    if (parent.id == item.parentId && name == item.name)
        return item;
    checkPlace(parent.id, name);
    if (m_groupsOfFolders)
        m_groupsOfFolders->clear();
    const QString oldPath = pathOf(item);
    Item moved = item;
    moved.groupId = parent.groupId;
    moved.parentId = parent.id;
    moved.name = name;
    m_database.transaction([&] {
        m_database.run("UPDATE items SET parent_id = ?, name = ? WHERE id = ?", {parent.id, name, item.id});
        // Within one group a single row changes, however much a folder holds. Only a move to
        // another group has to rewrite the whole tree.
        if (moved.groupId != item.groupId)
            m_database.run(WITH_TREE "UPDATE items SET group_id = ? WHERE id IN tree", {item.id, moved.groupId});
    });
    m_database.afterCommit([this, moved, item, oldPath] { emit itemMoved(moved, item, oldPath); });
    return moved;
}

bool FileStore::contains(const Item& folder, const Item& item)
{
    // The trail includes the item itself, so a folder counts as containing itself, and a copy or
    // move straight into it is refused as well.
    return std::ranges::any_of(trailTo(item), [&](const Item& step) { return step.id == folder.id; });
}

ContentClaim::ContentClaim(FileStore& files, const QString& hash)
    : m_files(files)
    , m_hash(hash)
{
    const QMutexLocker claimsLocked(&m_files.m_claimsMutex);
    // Claims are counted, since several workers may hold the same content at once.
    ++m_files.m_claims[m_hash];
}

ContentClaim::~ContentClaim()
{
    const QMutexLocker claimsLocked(&m_files.m_claimsMutex);
    // Only the last claim decides, so one that ends unused cannot take the file from another that
    // still needs it.
    if (--m_files.m_claims[m_hash] > 0)
        return;
    m_files.m_claims.remove(m_hash);
    if (m_used)
        return;
    // The lock is still held, so no new claim can come between the question and the removal. A
    // failure must not leave a destructor, as that would end the program.
    try {
        m_files.removeContentUnlessUsed(m_hash);
    } catch (const Failure& failure) {
        // The file then stays behind unused, as after a kill, but only the start after a kill looks for such files.
        logFailure(failure);
    }
}

} // namespace service
