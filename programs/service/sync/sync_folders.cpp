#include "programs/service/sync/sync_folders.h"

#include "platform/cloud/events.h"
#include "platform/cloud/server.h"
#include "platform/runtime/background.h"
#include "programs/service/records.h"
#include "programs/service/store/names.h"
#include "programs/service/store/storage.h"
#include "programs/service/sync/reconciler.h"
#include "programs/service/tasks/task_queue.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>

#include <csignal>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace service {
namespace {

/// Editors save in several steps.
constexpr auto kSettling = 300ms;
/// A folder that could not be read is looked at again this often, so that it syncs once it is back.
constexpr auto kRetryInterval = 5s;
/// How long the count of a syncing folder's stored files stands.
constexpr auto kStoredCountInterval = 1000ms;
/// The uploads that a look finds are recorded a part at a time, the first one small, so that the first files go up
/// while the others are recorded: a first sync of many files would wait for all of them otherwise. Each part is a
/// commit of its own.
constexpr qsizetype kFirstPartOfUploads = 1000;
constexpr qsizetype kLargestPartOfUploads = 8000;

const char* const kStateNames[] = {"synced", "syncing", "scanning", "error"};

/// The arguments of a range of paths below a folder, which follows from "0" being the character after "/".
Database::Values below(const QString& path)
{
    return {QString(path + '/'), QString(path + '0')};
}

bool overlaps(const QString& path, const QString& other)
{
    return path == other || liesBelow(path, other) || liesBelow(other, path);
}

SyncFolder readFolder(const Database::Row& row)
{
    return {row.value(0).toLongLong(), row.value(1).toString(), row.value(2).toLongLong(), row.value(3).toLongLong()};
}

QString base64(const QString& text)
{
    return QString::fromLatin1(text.toUtf8().toBase64());
}

/// Whether a program has the file open for writing, which the watcher cannot tell when it opened the file before the
/// folder was watched. No read lease is granted then. Files of other owners, and file systems without leases, tell
/// nothing and count as closed.
bool isOpenForWriting(const QString& path)
{
    // A program that opens the file while the lease is held breaks it, and the signal of that would end the service.
    [[maybe_unused]] static const bool leaseBreaksIgnored = std::signal(SIGIO, SIG_IGN) != SIG_ERR;
    const int descriptor = ::open(QFile::encodeName(path), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const bool leased = ::fcntl(descriptor, F_SETLEASE, F_RDLCK) == 0;
    const bool writing = !leased && errno == EAGAIN;
    if (leased)
        ::fcntl(descriptor, F_SETLEASE, F_UNLCK);
    ::close(descriptor);
    return writing;
}

/// Asks of several files at a time, since each question costs a few system calls, and a first look asks it of all.
QSet<QString> openForWritingAmong(const QStringList& paths)
{
    constexpr qsizetype kMostAskers = 4;
    constexpr qsizetype kLeastFilesEach = 1000;
    const qsizetype askers = std::clamp(paths.size() / kLeastFilesEach, qsizetype(1), kMostAskers);
    std::vector<QSet<QString>> found(askers);
    const auto ask = [&](qsizetype asker) {
        for (qsizetype i = asker; i < paths.size(); i += askers) {
            if (isOpenForWriting(paths[i]))
                found[asker] << paths[i];
        }
    };
    {
        std::vector<std::jthread> threads;
        for (qsizetype asker = 1; asker < askers; ++asker)
            threads.emplace_back(ask, asker);
        ask(0);
    }
    QSet<QString> all;
    for (const QSet<QString>& some : found)
        all += some;
    return all;
}

/// The uploads in the parts in which they are recorded, the first with what cannot be stored.
QVector<Reconciler::Uploads> inParts(Reconciler::Uploads uploads)
{
    QVector<Reconciler::Uploads> parts{{.refused = std::move(uploads.refused)}};
    qsizetype size = kFirstPartOfUploads;
    for (const auto member : {&Reconciler::Uploads::all, &Reconciler::Uploads::unique}) {
        for (const Task& upload : std::as_const(uploads.*member)) {
            if (parts.last().all.size() + parts.last().unique.size() >= size) {
                parts.append(Reconciler::Uploads());
                size = std::min(size * 4, kLargestPartOfUploads);
            }
            parts.last().*member << upload;
        }
    }
    return parts;
}

void forgetBelow(QSet<QString>& paths, const QString& folder)
{
    for (auto path = paths.begin(); path != paths.end();)
        path = liesBelow(*path, folder) ? paths.erase(path) : std::next(path);
}

/// Forgets \a folder and what lies below it.
template <typename Value>
void forgetBelow(QHash<QString, Value>& entries, const QString& folder)
{
    for (auto entry = entries.begin(); entry != entries.end();) {
        if (entry.key() == folder || liesBelow(entry.key(), folder))
            entry = entries.erase(entry);
        else
            ++entry;
    }
}

} // namespace

SyncFolders::SyncFolders(Storage& storage, TaskQueue& tasks, cloud::Server& server)
    : m_storage(storage)
    , m_tasks(tasks)
    , m_server(server)
    , m_folders(storage.database.rows("SELECT * FROM sync_folders ORDER BY id", {}, readFolder))
{
    m_scanTimer.setSingleShot(true);
    m_scanTimer.setInterval(kSettling);
    connect(&m_scanTimer, &QTimer::timeout, this, &SyncFolders::scanDirty);
    // A timer rather than a posted call, so that the queue starts on what is recorded before the next part is.
    m_partTimer.setSingleShot(true);
    connect(&m_partTimer, &QTimer::timeout, this, &SyncFolders::queueNextParts);
    m_retryTimer.setInterval(kRetryInterval);
    connect(&m_retryTimer, &QTimer::timeout, this, [this] {
        for (const qint64 id : m_failures.keys())
            scanSoon(id);
    });

    connect(&m_watcher, &os::FolderWatcher::writing, this, [this](const QString& path) {
        m_beingWritten << path;
        onChanged(path);
    });
    connect(&m_watcher, &os::FolderWatcher::written, this, [this](const QString& path) {
        m_beingWritten.remove(path);
        onChanged(path);
    });
    connect(&m_watcher, &os::FolderWatcher::removed, this, [this](const QString& path) {
        m_beingWritten.remove(path);
        // Another folder may take its place, and even its inode.
        forgetBelow(m_watched, path);
        onChanged(path);
    });
    connect(&m_watcher, &os::FolderWatcher::overflowed, this, [this] {
        m_writersChecked.clear();
        for (const SyncFolder& folder : std::as_const(m_folders))
            scanSoon(folder.id);
    });
    connect(&tasks, &TaskQueue::changed, this, guarded(this, &SyncFolders::onTasksChanged));

    for (const SyncFolder& folder : std::as_const(m_folders))
        start(folder);
}

std::optional<SyncFolder> SyncFolders::find(qint64 itemId) const
{
    const auto found = std::find_if(m_folders.cbegin(), m_folders.cend(),
                                    [&](const SyncFolder& folder) { return folder.itemId == itemId; });
    return found == m_folders.cend() ? std::nullopt : std::optional(*found);
}

std::optional<SyncFolder> SyncFolders::findAt(const QString& localPath) const
{
    // The folder may be named as it was chosen, through a link.
    for (const QString& path : {QDir::cleanPath(localPath), QFileInfo(localPath).canonicalFilePath()}) {
        const auto found = std::find_if(m_folders.cbegin(), m_folders.cend(),
                                        [&](const SyncFolder& folder) { return folder.localPath == path; });
        if (found != m_folders.cend())
            return *found;
    }
    return {};
}

SyncFolder SyncFolders::add(const QString& localPath)
{
    const QFileInfo chosen(localPath);
    if (!chosen.isDir())
        throw Failure::ofFile(localPath, chosen.exists() ? ENOTDIR : ENOENT);
    // Links are resolved once, here, so that no folder can be taken twice under two names.
    const QString path = chosen.canonicalFilePath();
    if (path.isEmpty() || ::access(QFile::encodeName(path), R_OK | X_OK) != 0)
        throw Failure::ofFile(localPath);
    for (const SyncFolder& folder : std::as_const(m_folders)) {
        if (path == folder.localPath)
            throw Failure{ErrorCode::InvalidArgument, QObject::tr("“%1” is synced already.").arg(path)};
        if (overlaps(path, folder.localPath)) {
            throw Failure{
                ErrorCode::InvalidArgument,
                QObject::tr("“%1” lies inside or around the sync folder “%2”.").arg(nameOf(path), folder.localPath)};
        }
    }
    if (const QString own = QFileInfo(m_storage.folder).canonicalFilePath(); overlaps(path, own)) {
        throw Failure{ErrorCode::InvalidArgument,
                      QObject::tr("“%1” holds the files of Narvbox itself, and cannot be synced.").arg(path)};
    }

    SyncFolder folder{.localPath = path, .created = QDateTime::currentSecsSinceEpoch()};
    Database& database = m_storage.database;
    database.transaction([&] {
        const Item root = m_storage.files.personalRoot();
        if (const std::optional<Item> former = formerCloudFolder(path, root)) {
            folder.itemId = former->id;
        } else {
            // What is recorded below it belongs to another folder that had its path.
            m_storage.copies.forget(path);
            folder.itemId = m_storage.files.createFolder(root, m_storage.files.freeNameIn(root, nameOf(path))).id;
        }
        folder.id =
            database.insert("INSERT INTO sync_folders VALUES (NULL, ?, ?, ?)", {path, folder.itemId, folder.created});
        // The folder that was chosen, so that no other one is taken for it later.
        m_storage.copies.record({path, folder.itemId, 0, {.inode = folderStamp(path).inode}});
    });
    m_folders << folder;
    m_fresh << folder.id;
    start(folder);

    const QJsonObject pushed = describe(folder, true);
    QMap<QString, QString> entries;
    for (const char* key : {"groupId", "fileId", "id", "parentId", "localPath", "setSyncFolderTime"})
        entries.insert(key, pushed.value(key).toString());
    entries.insert("syncStatus", QString::number(pushed.value("syncStatus").toInt()));
    entries.insert("bSetBySuperVipUser", "0");
    push("notifyAddSyncFolder", entries);
    // The set of folders changed, which those who count or list them hear of as of any change of state.
    push("notifySyncFolderChanged", {});
    emit changed();
    return folder;
}

std::optional<Item> SyncFolders::formerCloudFolder(const QString& path, const Item& root)
{
    const std::optional<LocalCopy> kept = m_storage.copies.find(path);
    if (!kept || kept->stamp.inode != folderStamp(path).inode)
        return std::nullopt;
    // A folder removed and made again may take the same inode: it is the one that was synced while a file that it
    // held is still there as it was, or when it held none.
    bool heldFiles = false;
    bool keepsOne = false;
    for (const LocalCopy& copy : m_storage.copies.atOrBelow(path)) {
        if (copy.version == 0)
            continue;
        heldFiles = true;
        if (os::fileStamp(copy.path) == copy.stamp) {
            keepsOne = true;
            break;
        }
    }
    if (heldFiles && !keepsOne)
        return std::nullopt;
    const std::optional<Item> former = m_storage.files.find(kept->itemId);
    if (!former || !former->isFolder || former->groupId != root.groupId || former->id == root.id)
        return std::nullopt;
    const bool taken = std::any_of(m_folders.cbegin(), m_folders.cend(),
                                   [&](const SyncFolder& other) { return other.itemId == former->id; });
    return taken ? std::nullopt : former;
}

void SyncFolders::cancel(const SyncFolder& folder)
{
    const QJsonObject pushed = describe(folder, true);
    m_storage.database.transaction([&] {
        m_storage.database.run("DELETE FROM sync_folders WHERE id = ?", {folder.id});
        // The records of what it held stay: added again, the folder goes on in its cloud folder from where it stood,
        // and only what changed meanwhile goes up.
        for (const qint64 taskId : openTasksOf(folder))
            m_tasks.apply(TaskAction::Cancel, taskId);
        // The folder's own record goes with its sync, also once it has synced: it would stand for a sync that is no
        // more. The records of the files that it sent stay, as those of any transfer.
        for (const qint64 taskId : recordsOf(folder))
            m_tasks.apply(TaskAction::Clear, taskId);
    });
    m_folders.erase(std::remove_if(m_folders.begin(), m_folders.end(),
                                   [&](const SyncFolder& each) { return each.id == folder.id; }),
                    m_folders.end());
    m_watcher.unwatch(folder.localPath);
    forgetBelow(m_watched, folder.localPath);
    for (auto* set : {&m_dirty, &m_scanning})
        set->remove(folder.id);
    m_failures.remove(folder.id);
    retryWhileFailing();
    m_refused.remove(folder.id);
    m_stopped.remove(folder.id);
    m_fresh.remove(folder.id);
    m_writersChecked.remove(folder.id);
    forgetBelow(m_openForWriting, folder.localPath);
    m_parents.remove(folder.id);
    m_unqueued.remove(folder.id);
    m_shown.remove(folder.id);
    m_stored.remove(folder.id);
    forgetBelow(m_queued, folder.localPath);
    push("notifyCancelFolderSync", {{"cancelPath", pushed.value("localPath").toString()},
                                    {"fileId", pushed.value("fileId").toString()},
                                    {"groupId", pushed.value("groupId").toString()}});
    push("notifySyncFolderChanged", {});
    emit changed();
}

void SyncFolders::retry(const SyncFolder& folder)
{
    m_storage.database.transaction([&] {
        for (const qint64 taskId : openTasksOf(folder))
            m_tasks.apply(TaskAction::Retry, taskId);
    });
    // Files whose uploads were stopped go up again with the others that differ from the cloud. What was queued is
    // forgotten, so the tasks that were just retried are found as the twins of what the look finds, rather than
    // joined by another task for each of their files.
    m_stopped.remove(folder.id);
    forgetBelow(m_queued, folder.localPath);
    m_fresh.remove(folder.id);
    scanSoon(folder.id);
}

void SyncFolders::lookAgain()
{
    // Those who show a folder see it being looked at, and so hear once it is done.
    for (const SyncFolder& folder : std::as_const(m_folders)) {
        scanSoon(folder.id);
        refresh(folder);
    }
}

SyncFolders::State SyncFolders::state(const SyncFolder& folder) const
{
    return stateOf(folder, countsOf(folder));
}

bool SyncFolders::isInTheCloud(const SyncFolder& folder) const
{
    const Counts counts = countsOf(folder);
    return stateOf(folder, counts) == State::Synced && counts.failed == 0;
}

SyncFolders::State SyncFolders::stateOf(const SyncFolder& folder, const Counts& counts) const
{
    if (m_failures.contains(folder.id))
        return State::Failed;
    if (m_dirty.contains(folder.id) || m_scanning.contains(folder.id))
        return State::Scanning;
    return counts.waiting > 0 ? State::Syncing : State::Synced;
}

QJsonObject SyncFolders::describe(const SyncFolder& folder, bool forPush) const
{
    const auto item = m_storage.files.find(folder.itemId);
    const Counts counts = countsOf(folder);
    const State state = stateOf(folder, counts);
    const QString failure = m_failures.value(folder.id).message;
    return {
        {"id", QString::fromStdString(idText(folder.itemId))},
        {"fileId", QString::fromStdString(idText(folder.itemId))},
        {"groupId", item ? QString::fromStdString(idText(item->groupId)) : QString()},
        {"parentId", item ? QString::fromStdString(parentIdOf(*item)) : QString()},
        {"fileName", item ? item->name : nameOf(folder.localPath)},
        {"localPath", forPush ? base64(folder.localPath) : folder.localPath},
        {"setSyncFolderTime", QString::number(folder.created)},
        {"syncStatus", static_cast<int>(state)},
        {"state", kStateNames[static_cast<int>(state)]},
        {"errorMessage", failure.isEmpty() ? counts.failure : failure},
        {"fileCount", storedIn(folder, counts)},
        {"waitingCount", counts.waiting},
        {"failedCount", counts.failed},
    };
}

void SyncFolders::start(const SyncFolder& folder)
{
    watch(folder.localPath, folderStamp(folder.localPath).inode);
    m_dirty << folder.id;
    scanDirty();
}

bool SyncFolders::watch(const QString& folder, qint64 inode)
{
    if (m_watched.value(folder, -1) == inode)
        return false;
    m_watched.insert(folder, inode);
    m_watcher.watch(folder);
    return true;
}

void SyncFolders::onChanged(const QString& path)
{
    for (const SyncFolder& folder : std::as_const(m_folders)) {
        if (path == folder.localPath || liesBelow(path, folder.localPath))
            scanSoon(folder.id);
    }
}

void SyncFolders::scanSoon(qint64 id)
{
    m_dirty << id;
    if (!m_scanTimer.isActive())
        m_scanTimer.start();
}

void SyncFolders::scanDirty()
{
    for (const SyncFolder& folder : std::as_const(m_folders)) {
        if (m_dirty.contains(folder.id) && !m_scanning.contains(folder.id))
            scan(folder);
    }
}

void SyncFolders::scan(const SyncFolder& folder)
{
    m_dirty.remove(folder.id);
    m_scanning << folder.id;
    // Later, the watcher tells which files are being written, but for those that were so already. Of those, only the
    // files that would be stored now matter; the others are not even opened.
    const bool checkAll = !m_writersChecked.contains(folder.id);
    QHash<QString, os::FileStamp> synced;
    if (checkAll) {
        for (const LocalCopy& copy : m_storage.copies.atOrBelow(folder.localPath))
            synced.insert(copy.path, copy.stamp);
    }
    QSet<QString> suspects;
    for (const QString& path : std::as_const(m_openForWriting)) {
        if (liesBelow(path, folder.localPath))
            suspects << path;
    }
    const auto walk = [path = folder.localPath, excluded = m_storage.folder, checkAll, synced, suspects]() -> Walk {
        static const std::atomic<bool> never = false;
        try {
            // A link in the place of the folder is not followed either.
            if (QFileInfo(path).isSymLink())
                throw Failure::ofFile(path, ENOENT);
            Walk walk{.root = folderStamp(path), .entries = walkFolder(path, excluded, never)};
            QStringList stored;
            for (const LocalEntry& entry : std::as_const(walk.entries)) {
                const QString file = path + '/' + entry.path;
                const bool changed = checkAll && synced.value(file) != entry.stamp;
                if (!entry.isFolder && (changed || suspects.contains(file)))
                    stored << file;
            }
            walk.openForWriting = openForWritingAmong(stored);
            return walk;
        } catch (const Failure& failure) {
            return {.failure = failure};
        }
    };
    qzr::runInBackground(this, walk, [this, id = folder.id](const Walk& walk) { onScanned(id, walk); });
}

void SyncFolders::onScanned(qint64 id, const Walk& walk)
{
    m_scanning.remove(id);
    const auto folder =
        std::find_if(m_folders.cbegin(), m_folders.cend(), [&](const auto& each) { return each.id == id; });
    if (folder == m_folders.cend())
        return;

    std::optional<Failure> failure = walk.failure;
    QVector<Reconciler::Uploads> parts;
    if (!failure) {
        // A folder that was made again in its place is another one. One whose names changed before it was watched
        // is looked at once more.
        watch(folder->localPath, folderStamp(folder->localPath).inode);
        for (const LocalEntry& entry : walk.entries) {
            const QString path = folder->localPath + '/' + entry.path;
            if (entry.isFolder && watch(path, entry.stamp.inode) && folderStamp(path) != entry.stamp)
                m_dirty << id;
        }
        m_writersChecked << id;
        forgetBelow(m_openForWriting, folder->localPath);
        m_openForWriting += walk.openForWriting;
        const QSet<QString> beingWritten = m_beingWritten + walk.openForWriting;
        try {
            m_storage.database.transaction([&] {
                checkIsTheSyncedFolder(*folder, walk);
                Reconciler reconciler(m_storage, folder->localPath, folder->itemId, m_queued, beingWritten,
                                      m_fresh.contains(id));
                Reconciler::Uploads uploads = reconciler.run(walk.entries);
                forgetStopped(*folder, uploads, walk.entries);
                parts = inParts(std::move(uploads));
                queue(*folder, parts.first());
            });
            m_refused.insert(id, parts.first().refused);
            parts.removeFirst();
        } catch (const Failure& thrown) {
            parts.clear();
            failure = thrown;
            forgetBelow(m_queued, folder->localPath);
            m_fresh.remove(id);
        }
    }
    if (failure) {
        logFailure({failure->code, folder->localPath + ": " + failure->message});
        m_failures.insert(id, *failure);
    } else {
        m_failures.remove(id);
    }
    retryWhileFailing();
    if (!parts.isEmpty()) {
        // The look goes on until the rest is recorded.
        m_scanning << id;
        m_unqueued.insert(id, parts);
        m_partTimer.start();
    }
    lookedAt(*folder);
}

void SyncFolders::lookedAt(const SyncFolder& folder)
{
    refresh(folder);
    if (m_dirty.contains(folder.id) && !m_scanning.contains(folder.id) && !m_scanTimer.isActive())
        m_scanTimer.start();
}

void SyncFolders::queueNextParts()
{
    for (const qint64 id : m_unqueued.keys())
        queueNextPart(id);
    if (!m_unqueued.isEmpty())
        m_partTimer.start();
}

void SyncFolders::queueNextPart(qint64 id)
{
    const auto folder =
        std::find_if(m_folders.cbegin(), m_folders.cend(), [&](const auto& each) { return each.id == id; });
    const auto parts = m_unqueued.find(id);
    if (folder == m_folders.cend() || parts == m_unqueued.end())
        return;
    try {
        m_storage.database.transaction([&] { queue(*folder, std::move(parts->first())); });
    } catch (const Failure& failure) {
        // What was not recorded is found again by the next look, which the failure brings about.
        m_unqueued.erase(parts);
        m_scanning.remove(id);
        forgetBelow(m_queued, folder->localPath);
        m_fresh.remove(id);
        logFailure({failure.code, folder->localPath + ": " + failure.message});
        m_failures.insert(id, failure);
        retryWhileFailing();
        lookedAt(*folder);
        return;
    }
    parts->removeFirst();
    if (!parts->isEmpty()) {
        // Those who show the folder see its count of waiting files grow.
        refresh(*folder);
        return;
    }
    m_unqueued.erase(parts);
    m_scanning.remove(id);
    lookedAt(*folder);
}

// Nothing wakes the service while every folder could be read.
void SyncFolders::retryWhileFailing()
{
    if (m_failures.isEmpty())
        m_retryTimer.stop();
    else if (!m_retryTimer.isActive())
        m_retryTimer.start();
}

// The empty mount point of a drive that is not mounted, or a folder made again in the place of one that was moved away,
// is not the folder whose files are in the cloud: taking it for that one would remove them all there. Some file
// systems, such as those of many memory sticks, number their folders anew at each mount; the folder is then told by
// what it holds.
void SyncFolders::checkIsTheSyncedFolder(const SyncFolder& folder, const Walk& walk)
{
    const auto known = m_storage.copies.find(folder.localPath);
    if (known && known->stamp.inode == walk.root.inode)
        return;
    if (known) {
        QSet<QString> present;
        for (const LocalEntry& entry : walk.entries)
            present << folder.localPath + '/' + entry.path;
        const QVector<LocalCopy> synced = m_storage.copies.atOrBelow(folder.localPath);
        const bool holdsNone = std::none_of(synced.cbegin(), synced.cend(), [&](const LocalCopy& copy) {
            return copy.path != folder.localPath && present.contains(copy.path);
        });
        if (holdsNone && synced.size() > 1) {
            throw Failure{
                ErrorCode::NotFound,
                QObject::tr("This is not the folder that was synced: that one was moved away, or its drive is "
                            "not mounted. To sync this one, stop syncing and add it again.")};
        }
    }
    // A sync folder from an earlier version of the service has no such record yet, and takes the folder that it finds.
    m_storage.copies.record({folder.localPath, folder.itemId, 0, {.inode = walk.root.inode}});
}

void SyncFolders::queue(const SyncFolder& folder, Reconciler::Uploads uploads)
{
    if (uploads.all.isEmpty() && uploads.unique.isEmpty())
        return;
    qint64 parentId = m_parents.value(folder.id);
    if (const auto parent = parentId ? m_tasks.find(parentId) : std::nullopt;
        !parent || parent->status == TaskStatus::Finished) {
        parentId = m_tasks.add(Task{.type = TaskType::SyncFolder,
                                    .name = nameOf(folder.localPath),
                                    .localPath = folder.localPath,
                                    .itemId = folder.itemId,
                                    .expanded = true});
    }
    for (auto* list : {&uploads.all, &uploads.unique}) {
        for (Task& upload : *list)
            upload.parentId = parentId;
    }
    m_tasks.add(uploads.all);
    m_tasks.addUnique(uploads.unique);
    // The files were all on their way already.
    if (m_tasks.totals(parentId).count() == 0)
        m_tasks.apply(TaskAction::Clear, parentId);
    else
        m_parents.insert(folder.id, parentId);
}

QVector<qint64> SyncFolders::openTasksOf(const SyncFolder& folder)
{
    // The folder's own tasks come first, and take those of its files along.
    return m_storage.database.rows("SELECT id FROM tasks WHERE list <> 2 AND (type = 5 OR tracked) "
                                   "AND (local_path = ? OR (local_path > ? AND local_path < ?)) ORDER BY parent_id",
                                   Database::Values{folder.localPath} + below(folder.localPath),
                                   [](const Database::Row& row) { return row.value(0).toLongLong(); });
}

QVector<qint64> SyncFolders::recordsOf(const SyncFolder& folder)
{
    static_assert(static_cast<int>(TaskType::SyncFolder) == 5, "The statement holds this number.");
    return m_storage.database.rows("SELECT id FROM tasks WHERE type = 5 AND local_path = ?", {folder.localPath},
                                   [](const Database::Row& row) { return row.value(0).toLongLong(); });
}

// The folder's own tasks keep running totals of their files, so that this costs little however many there are.
SyncFolders::Counts SyncFolders::countsOf(const SyncFolder& folder) const
{
    static_assert(static_cast<int>(TaskType::SyncFolder) == 5, "The statement holds this number.");
    Database& database = m_storage.database;
    Counts counts;
    const auto parents =
        database.rows("SELECT id FROM tasks WHERE list <> 2 AND local_path = ? AND type = 5", {folder.localPath},
                      [](const Database::Row& row) { return row.value(0).toLongLong(); });
    for (const qint64 parentId : parents) {
        const TaskTotals totals = m_tasks.totals(parentId);
        counts.waiting += totals.count(TaskFilter::Active);
        const qint64 failed = totals.count(TaskFilter::Failed);
        if (failed > 0 && counts.failure.isEmpty()) {
            const auto first = m_tasks.page(parentId, TaskFilter::Failed, 0, 1);
            counts.failure = first.isEmpty() ? QString() : first.first().message;
        }
        counts.failed += failed;
    }
    const QStringList refused = m_refused.value(folder.id);
    counts.failed += refused.size();
    if (counts.failure.isEmpty() && !refused.isEmpty())
        counts.failure = refused.first();
    const QMap<QString, QString> stopped = m_stopped.value(folder.id);
    counts.failed += stopped.size();
    if (counts.failure.isEmpty() && !stopped.isEmpty())
        counts.failure = stopped.first();
    return counts;
}

qint64 SyncFolders::storedIn(const SyncFolder& folder, const Counts& counts) const
{
    Stored& stored = m_stored[folder.id];
    if (counts.waiting > 0 && stored.since.isValid() && stored.since.elapsed() < kStoredCountInterval.count())
        return stored.files;
    stored.files = m_storage.database
                       .value("SELECT count(*) FROM local_copies WHERE path > ? AND path < ? AND version > 0",
                              below(folder.localPath))
                       .toLongLong();
    stored.since.start();
    return stored.files;
}

void SyncFolders::onTasksChanged(const TaskChanges& changes)
{
    for (const Task& task : changes.removed) {
        // A finished task is cleared from the list, and one that found nothing to do leaves no trace.
        if (task.status == TaskStatus::Finished || task.isFolder() || !task.tracked)
            continue;
        // One whose file holds what its record says, such as a conflict that the cloud's version settled, left
        // nothing undone.
        if (const auto copy = m_storage.copies.find(task.localPath); copy && !copy->isEdited())
            continue;
        for (const SyncFolder& folder : std::as_const(m_folders)) {
            if (!liesBelow(task.localPath, folder.localPath) || !QFileInfo::exists(task.localPath))
                continue;
            const QString why = task.status == TaskStatus::Error
                                    ? tr("The upload of “%1” failed and was cleared: %2").arg(task.name, task.message)
                                    : tr("The upload of “%1” was cancelled.").arg(task.name);
            m_stopped[folder.id].insert(task.localPath, why);
        }
    }
    refreshAll();
}

void SyncFolders::forgetStopped(const SyncFolder& folder, const Reconciler::Uploads& queued,
                                const QVector<LocalEntry>& present)
{
    const auto found = m_stopped.find(folder.id);
    if (found == m_stopped.end())
        return;
    for (const QVector<Task>* list : {&queued.all, &queued.unique}) {
        for (const Task& task : *list)
            found->remove(task.localPath);
    }
    QSet<QString> paths;
    for (const LocalEntry& entry : present)
        paths << folder.localPath + '/' + entry.path;
    for (auto path = found->begin(); path != found->end();)
        path = paths.contains(path.key()) ? std::next(path) : found->erase(path);
    if (found->isEmpty())
        m_stopped.erase(found);
}

void SyncFolders::refreshAll()
{
    for (const SyncFolder& folder : std::as_const(m_folders))
        refresh(folder);
}

void SyncFolders::refresh(const SyncFolder& folder)
{
    const QJsonObject shown = describe(folder, true);
    const QJsonObject before = m_shown.value(folder.id);
    if (shown == before)
        return;
    m_shown.insert(folder.id, shown);
    emit changed();
    push("notifySyncFolderDetailChange",
         {{"detailInfo", QString::fromUtf8(QJsonDocument(shown).toJson(QJsonDocument::Compact))}});
    if (shown.value("state") != before.value("state")) {
        // Nothing of it is on its way any more, nor waits to be tried again: what was queued need not be known.
        if (shown.value("syncStatus").toInt() == static_cast<int>(State::Synced) && shown.value("failedCount") == 0)
            forgetBelow(m_queued, folder.localPath);
        push("notifySyncFolderChanged", {});
        if (shown.value("syncStatus").toInt() == static_cast<int>(State::Failed))
            emit failed(folder);
    }
    if (shown.value("fileCount") != before.value("fileCount") && !before.isEmpty())
        push("notifySyncFolderItemChange", {});
}

void SyncFolders::push(const QString& type, QMap<QString, QString> entries)
{
    entries.insert("type", type);
    m_server.push(&KDrelEventObject::signal_notifyActionsMapDefault, entries);
}

} // namespace service
