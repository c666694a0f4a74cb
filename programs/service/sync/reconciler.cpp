/*
 * Compares one walk of a local folder with the recorded local copies, and turns the differences
 * into changes of the stored files and a list of uploads. The order in run() matters: folder moves
 * are followed first, then file moves, then what is still gone is removed, and only then are
 * folders made and uploads gathered. Three maps by path carry the state between these steps: what
 * the walk found, what is recorded, and the stored folders resolved so far. An object serves a
 * single run, as the first and the last of these are never cleared.
 */
#include "programs/service/sync/reconciler.h"

#include "programs/service/store/names.h"
#include "programs/service/store/storage.h"

#include <algorithm>

namespace service {
namespace {

/// Folders are kept among the local copies with the version 0.
bool isFolderCopy(const LocalCopy& copy)
{
    return copy.version == 0;
}

void logSkipped(const QString& path, const Failure& failure)
{
    logFailure({failure.code, QStringLiteral("%1 is not synced: %2").arg(path, failure.message)});
}

QString refusal(const QString& path, const Failure& failure)
{
    logSkipped(path, failure);
    return QObject::tr("“%1” cannot be synced: %2").arg(nameOf(path), failure.message);
}

} // namespace

// Both the queued stamps and the set of files being written stay the caller's, and must outlive
// this object.
Reconciler::Reconciler(Storage& storage, const QString& localFolder, qint64 cloudFolderId,
                       QHash<QString, os::FileStamp>& queued, const QSet<QString>& beingWritten, bool fresh)
    : m_storage(storage)
    , m_root(localFolder)
    , m_rootItem(storage.files.folder(cloudFolderId))
    , m_queued(queued)
    , m_beingWritten(beingWritten)
    , m_fresh(fresh)
{
    // Knowing the root from the start ends the recursion of storedFolder().
    m_folders.insert(m_root, m_rootItem);
}

Reconciler::Uploads Reconciler::run(const QVector<LocalEntry>& entries)
{
    for (const LocalEntry& entry : entries)
        m_present.insert(m_root + '/' + entry.path, entry);
    loadKnown();
    // A moved folder changes the recorded paths below it, so the records are compared anew until a
    // round moves nothing. When "a" became "x" and "a/b" became "x/c", the first round records
    // "x/b", and the second moves that to "x/c".
    while (followFolderMoves())
        loadKnown();
    followFileMoves(entries);
    // Moves are followed before this, or a renamed file would go to the recycle bin and come back
    // as a new item without its versions.
    removeVanished();

    Uploads uploads;
    for (const LocalEntry& entry : entries) {
        const QString path = m_root + '/' + entry.path;
        // Each folder comes before what it holds, so a file's folder is known by now, or could not be made.
        if (entry.isFolder) {
            if (const auto failure = m_storage.database.attempt([&] { storedFolder(path, true); }))
                uploads.refused << refusal(path, *failure);
            continue;
        }
        try {
            addUploadOf(path, entry, uploads);
        } catch (const Failure& failure) {
            uploads.refused << refusal(path, failure);
        }
    }
    return uploads;
}

void Reconciler::loadKnown()
{
    m_known.clear();
    for (const LocalCopy& copy : m_storage.copies.atOrBelow(m_root)) {
        if (copy.path != m_root)
            m_known.insert(copy.path, copy);
    }
}

bool Reconciler::isGone(const LocalCopy& copy) const
{
    // A file in the place of a folder, or a folder in that of a file, counts as gone too.
    const auto present = m_present.constFind(copy.path);
    return present == m_present.cend() || present->isFolder != isFolderCopy(copy);
}

// A renamed folder takes its stored folder along, with every version of what it holds.
bool Reconciler::followFolderMoves()
{
    QHash<qint64, QString> newFolders;
    for (auto entry = m_present.cbegin(); entry != m_present.cend(); ++entry) {
        if (entry->isFolder && entry->stamp.inode != 0 && !m_known.contains(entry.key()))
            newFolders.insert(entry->stamp.inode, entry.key());
    }
    if (newFolders.isEmpty())
        return false;

    QStringList vanished;
    for (const LocalCopy& copy : std::as_const(m_known)) {
        if (isFolderCopy(copy) && isGone(copy) && newFolders.contains(copy.stamp.inode))
            vanished << copy.path;
    }
    // A folder before those inside it, which move along with it.
    std::sort(vanished.begin(), vanished.end());
    for (const QString& path : std::as_const(vanished)) {
        const LocalCopy copy = m_known.value(path);
        const QString to = newFolders.value(copy.stamp.inode);
        // A folder cannot go into itself. After one move the loaded records are out of date, so
        // the caller loads them again; a failed move lets the next folder try.
        if (!liesBelow(to, path) && moveStored(copy, to))
            return true;
    }
    return false;
}

void Reconciler::followFileMoves(const QVector<LocalEntry>& entries)
{
    QHash<qint64, LocalCopy> vanished;
    for (const LocalCopy& copy : std::as_const(m_known)) {
        if (!isFolderCopy(copy) && isGone(copy))
            vanished.insert(copy.stamp.inode, copy);
    }
    for (const LocalEntry& entry : entries) {
        const QString path = m_root + '/' + entry.path;
        if (vanished.isEmpty())
            return;
        if (entry.isFolder || m_known.contains(path))
            continue;
        const auto match = vanished.find(entry.stamp.inode);
        // The whole stamp has to agree, since an inode may pass to another file. A file that was
        // renamed and edited is thus removed under its old name and uploaded under the new one.
        if (match == vanished.end() || match->stamp != entry.stamp)
            continue;
        LocalCopy copy = *match;
        vanished.erase(match);
        if (moveStored(copy, path)) {
            // With the record at the new path, removeVanished() leaves the item alone and
            // addUploadOf() finds the file unchanged. After a failed move it stays at the old
            // path, and counts as gone.
            m_known.remove(copy.path);
            copy.path = path;
            m_known.insert(path, copy);
        }
    }
}

bool Reconciler::moveStored(const LocalCopy& copy, const QString& to)
{
    const auto failure = m_storage.database.attempt([&] {
        // An item that is not found, or lies outside the cloud folder by now, is left as it is;
        // only the local record moves.
        if (const auto item = m_storage.files.find(copy.itemId); item && liesInCloudFolder(*item)) {
            Item moved = *item;
            if (const Item folder = storedFolder(folderOf(to), true); folder.id != moved.parentId)
                moved = m_storage.files.move(moved, folder);
            m_storage.files.rename(moved, nameOf(to));
        }
        m_storage.copies.move(copy.path, to);
    });
    if (failure)
        logSkipped(to, *failure);
    return !failure;
}

// What is gone here goes to the recycle bin there, where its versions are kept.
void Reconciler::removeVanished()
{
    // Only what is gone is sorted, so that a folder comes before what it held: a look that finds nothing gone costs
    // one question of each known file, however many there are.
    QVector<LocalCopy> gone;
    for (const LocalCopy& copy : std::as_const(m_known)) {
        if (isGone(copy))
            gone << copy;
    }
    if (gone.isEmpty())
        return;
    std::sort(gone.begin(), gone.end(), [](const LocalCopy& a, const LocalCopy& b) { return a.path < b.path; });
    QStringList removedFolders;
    for (const LocalCopy& copy : std::as_const(gone)) {
        const QString& path = copy.path;
        // What a removed folder held went along with it. A folder whose removal failed is not in
        // this list, so what it held is tried piece by piece.
        if (std::any_of(removedFolders.cbegin(), removedFolders.cend(),
                        [&](const QString& folder) { return liesBelow(path, folder); }))
            continue;
        const auto failure = m_storage.database.attempt([&] {
            const auto item = m_storage.files.find(copy.itemId);
            if (item && item->id != m_rootItem.id && liesInCloudFolder(*item))
                m_storage.files.remove(*item);
            m_storage.copies.forget(path);
        });
        if (failure)
            logSkipped(path, *failure);
        else if (isFolderCopy(copy))
            removedFolders << path;
    }
    // This includes those whose removal failed, so that a path now held by the other kind is
    // handled as new.
    for (const LocalCopy& copy : std::as_const(gone))
        m_known.remove(copy.path);
}

// Passes over a file that is unchanged or queued already. Unless the folder is fresh, an open task
// may exist that m_queued does not know of, so the upload then goes into "all" rather than
// "unique".
void Reconciler::addUploadOf(const QString& path, const LocalEntry& entry, Uploads& uploads)
{
    // Its writer will say when it is whole.
    if (m_beingWritten.contains(path))
        return;
    const auto known = m_known.constFind(path);
    if (known != m_known.cend() && known->stamp == entry.stamp)
        return;
    const auto queued = m_queued.constFind(path);
    if (queued != m_queued.cend() && *queued == entry.stamp)
        return;

    Task upload;
    // A known file whose item is still there updates that item; otherwise it goes up as a new one.
    if (const auto file = known != m_known.cend() ? m_storage.files.find(known->itemId) : std::nullopt;
        file && !file->isFolder) {
        upload = tracked(updateTask(path, *file));
    } else {
        // A folder that could not be made is not tried again for each of its files: with false,
        // storedFolder() throws, and run() lists the file as refused.
        checkName(nameOf(path));
        upload =
            tracked(Task{.name = nameOf(path), .localPath = path, .folderId = storedFolder(folderOf(path), false).id});
    }
    upload.size = entry.stamp.size;
    (m_fresh && queued == m_queued.cend() ? uploads.unique : uploads.all) << upload;
    m_queued.insert(path, entry.stamp);
}

// Resolves the parents first, up to the root, and remembers each answer for the rest of the run.
Item Reconciler::storedFolder(const QString& path, bool create)
{
    if (const auto known = m_folders.constFind(path); known != m_folders.cend())
        return *known;
    if (!create)
        throw Failure{ErrorCode::NotFound, QObject::tr("Its folder could not be stored.")};

    const Item parent = storedFolder(folderOf(path), true);
    const LocalCopy copy = m_known.value(path);
    // Only its inode tells a folder again.
    const os::FileStamp stamp{.inode = m_present.value(path).stamp.inode};
    // The recorded id finds the folder even if it has another name in the cloud. A path without a
    // record gives an empty copy, which the test of the item id rules out.
    auto folder = isFolderCopy(copy) && copy.itemId ? m_storage.files.find(copy.itemId) : std::nullopt;
    if (!folder || !folder->isFolder)
        folder = m_storage.files.ensureFolder(parent, nameOf(path));
    // An unchanged folder costs no write.
    if (copy.itemId != folder->id || copy.stamp != stamp) {
        m_storage.copies.record({path, folder->id, 0, stamp});
        m_known.insert(path, {path, folder->id, 0, stamp});
    }
    m_folders.insert(path, *folder);
    return *folder;
}

bool Reconciler::liesInCloudFolder(const Item& item)
{
    const QVector<Item> trail = m_storage.files.trailTo(item);
    return std::any_of(trail.cbegin(), trail.cend(), [&](const Item& step) { return step.id == m_rootItem.id; });
}

} // namespace service
