#pragma once

#include <QHash>
#include <QMutex>
#include <QObject>
#include <QThreadPool>
#include <QVector>

#include <memory>
#include <optional>

namespace service {

class Database;

/// A file or folder. A group's root folder has the group's id and name.
struct Item
{
    qint64 id = 0;
    qint64 groupId = 0;
    qint64 parentId = 0;
    QString name;
    bool isFolder = false;
    qint64 size = 0;
    qint64 version = 0;
    QString hash;
    /// Seconds since 1970.
    qint64 created = 0;
    qint64 modified = 0;

    bool isRoot() const { return parentId == 0; }
};

} // namespace service

// Its members move as they are, so that a long list of items grows without copying each one.
Q_DECLARE_TYPEINFO(service::Item, Q_MOVABLE_TYPE);

namespace service {

struct Group
{
    Item root;
    QString type;
};

/// Bytes, known by their SHA-256.
struct Content
{
    qint64 size = 0;
    QString hash;
};

struct Version
{
    qint64 number = 0;
    Content content;
    qint64 created = 0;
};

/// An item with its path from a folder above it.
struct Descendant
{
    Item item;
    QString path;
};

class ContentClaim;
class AddedBytes;

/// Groups, folders, files and their versions. Contents lie in files named by their hash, which never change, so a
/// copy costs no bytes and a replaced version is simply kept. A content file that no version keeps, nor a claim, is
/// removed; so are those that a killed service left behind. Operations throw Failure; signals follow the commit.
class FileStore : public QObject
{
    Q_OBJECT

public:
    static constexpr char kPersonalGroup[] = "special";
    static constexpr char kBackupGroup[] = "tmp";
    static constexpr char kSharedGroup[] = "normal";

    enum class Role { Owner, Reader };

    /// A reader's store, on a reader's database, only reads, and leaves the folder to its owner.
    FileStore(Database& database, const QString& contentsFolder, Role role = Role::Owner);
    ~FileStore() override;

    QVector<Group> groups();
    Item personalRoot();
    Item createGroup(const QString& name, const QString& type);

    // Removed items are not found.
    std::optional<Item> find(qint64 id);
    std::optional<Item> findChild(qint64 folderId, const QString& name);
    Item item(qint64 id);
    Item folder(qint64 id);
    Item file(qint64 id);
    /// By name.
    QVector<Item> children(qint64 folderId);
    /// At most \a count of them, those whose names come after \a after.
    QVector<Item> children(qint64 folderId, const QString& after, int count);
    /// Each folder comes before what it holds.
    QVector<Descendant> descendants(qint64 folderId);
    /// From the group's root down to the item itself.
    QVector<Item> trailTo(const Item& item);
    /// The names of that trail, joined by "/".
    QString pathOf(const Item& item);
    QString freeNameIn(const Item& folder, const QString& name);
    QVector<Item> recycleBin();

    /// The newest first: \a count of them after the first \a offset, or all that follow for a negative count. For a
    /// listing: the hashes of their contents are left empty.
    QVector<Version> versions(qint64 fileId, qint64 offset = 0, qint64 count = -1);
    /// The number 0 stands for the current version.
    Version version(const Item& file, qint64 number);
    bool hasVersionWith(qint64 fileId, const QString& hash);
    // These two from any thread.
    QString contentsFolder() const { return m_contentsFolder; }
    QString contentPath(const QString& hash) const { return m_contentsFolder + '/' + hash; }

    Item createFolder(const Item& parent, const QString& name);
    /// The folder of that name, made when there is none.
    Item ensureFolder(const Item& parent, const QString& name);
    Item createEmptyFile(const Item& parent, const QString& name);
    /// An id for a file that is yet to be uploaded.
    qint64 reserveId();
    // With these two the bytes must be durable at contentPath() before the transaction is committed.
    Item createFile(const Item& parent, const QString& name, const Content& content, qint64 reservedId = 0);
    /// The same in the folder of that id, which is read no more than it must be.
    Item createFileIn(qint64 folderId, const QString& name, const Content& content, qint64 reservedId = 0);
    /// While it lasts, createFileIn() reads the group of each folder once, for a piece of work that stores many files
    /// in a few folders, such as the commit of a batch. The work must not undo a step of itself meanwhile.
    class FolderGroups
    {
    public:
        explicit FolderGroups(FileStore& files)
            : m_files(files)
        {
            m_files.m_groupsOfFolders.emplace();
        }
        ~FolderGroups() { m_files.m_groupsOfFolders.reset(); }
        Q_DISABLE_COPY_MOVE(FolderGroups)

    private:
        FileStore& m_files;
    };
    Item addVersion(Item file, const Content& content);

    Item rename(const Item& item, const QString& name);
    /// Under its own name, unless \a name gives another.
    Item move(const Item& item, const Item& target, const QString& name = {});
    /// Takes a free name when the target holds one like the item's.
    Item copy(const Item& item, const Item& target);
    /// The item goes to the recycle bin with all its versions.
    void remove(const Item& item);
    void removeCompletely(const Item& item);
    /// Deletes a shared group with all that it holds; other groups stay.
    void removeGroup(const Item& root);

    /// The sum of the current versions of all files outside the recycle bin.
    qint64 usedBytes();
    void setQuota(std::optional<qint64> bytes) { m_quota = bytes; }
    void checkSpaceFor(qint64 moreBytes);

signals:
    void itemCreated(const service::Item& item);
    void versionAdded(const service::Item& item);
    /// Renamed or moved. \a oldPath is what pathOf() gave before.
    void itemMoved(const service::Item& item, const service::Item& before, const QString& oldPath);
    /// Only for the topmost item.
    void itemRemoved(const service::Item& item, const QString& oldPath);
    /// It went to the recycle bin. Follows itemRemoved().
    void itemRecycled(const service::Item& item);

private:
    friend class ContentClaim;

    /// Of those contents that a removal left without a version.
    void removeUnusedContents(const QVector<QString>& hashes);
    void removeContentUnlessUsed(const QString& hash);
    /// After a service that was killed: the contents that it placed for commits that never came.
    void removeStrayContents();
    QString openMarkerPath() const { return m_contentsFolder + ".open"; }

    void checkPlace(qint64 folderId, const QString& name);
    Item insert(const Item& parent, Item item);
    /// Out of its folder, with all that it holds.
    void takeAway(const Item& item);
    void markRemoved(const Item& item);
    /// Deletes what the removal of \a item took along, with its versions and the contents that no other keeps.
    void erase(const Item& item);
    Item announce(const Item& created);
    void insertVersion(const Item& file);
    Item relocate(const Item& item, const Item& parent, const QString& name);
    bool contains(const Item& folder, const Item& item);

    Database& m_database;
    const QString m_contentsFolder;
    const Role m_role;
    std::optional<qint64> m_quota;
    /// The owner's count of what the open transaction's new files add to the bytes in use.
    std::unique_ptr<AddedBytes> m_added;
    /// What a FolderGroups has read, by the folder's id.
    std::optional<QHash<qint64, qint64>> m_groupsOfFolders;
    /// How many claims each content has. Claims are made on the worker threads.
    QMutex m_claimsMutex;
    QHash<QString, int> m_claims;
    /// Where the removed contents that take the disk long to free go, once they have left their names.
    QThreadPool m_removals;
};

/// Keeps a content file that a worker places before the commit that refers to it, or reads while a removal may drop
/// the last version that refers to it: nothing removes the file meanwhile. The claim is made before the file is placed
/// or read, on any thread, and ends on the answering thread, which then removes the file unless a version keeps it.
class ContentClaim
{
public:
    ContentClaim(FileStore& files, const QString& hash);
    ~ContentClaim();
    Q_DISABLE_COPY_MOVE(ContentClaim)

    /// Once the transaction that stores a version of it is committed, which spares asking at the end.
    void markUsed() { m_used = true; }

private:
    FileStore& m_files;
    const QString m_hash;
    bool m_used = false;
};

} // namespace service
