#include "programs/service/cache_move.h"

#include "platform/cloud/events.h"
#include "platform/os/file_operation.h"
#include "platform/os/own_folder.h"
#include "platform/os/save_file.h"
#include "platform/runtime/background.h"
#include "programs/service/service.h"
#include "programs/service/store/names.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QStorageInfo>

using namespace std::chrono_literals;

namespace service {
namespace {

/// What a move has done so far, so that a start after a kill can settle it: {"step", "from", "to", "staging",
/// "targetWasFolder", once the copy is whole "copyDevice" and "copyInode", and once it is the cache "aside"}.
const char kJournal[] = "cache/move";
/// The copy is made in the staging folder; the target is untouched.
const char kCopying[] = "copying";
/// The whole copy takes the target's name, and then becomes the cache.
const char kPlacing[] = "placing";
const char kRemoving[] = "removing";
const char kPending[] = "cache/pendingMove";
/// The folders, as a list, that the originals of finished moves were put aside into, and that are still being emptied.
const char kAside[] = "cache/aside";
/// The name of the copy in its staging folder.
const char kCopyName[] = "cache";

} // namespace

struct CacheMoveJournal
{
    QString step;
    QString from;
    QString to;
    QString staging;
    /// The target was an empty folder of the person's, which the copy takes the place of.
    bool targetWasFolder = false;
    std::optional<os::FolderIdentity> copy;
    /// Where the originals that go are put, out of the person's sight, before they are removed.
    QString aside = {};

    QString copyPath() const { return staging + '/' + kCopyName; }
};

namespace {

using Journal = CacheMoveJournal;

Journal journalOf(Database& database)
{
    const QJsonObject json = QJsonDocument::fromJson(database.property(kJournal).toUtf8()).object();
    Journal journal{
        json.value("step").toString(),    json.value("from").toString(),          json.value("to").toString(),
        json.value("staging").toString(), json.value("targetWasFolder").toBool(), {}};
    if (json.contains("copyInode")) {
        journal.copy = os::FolderIdentity{json.value("copyDevice").toString().toLongLong(),
                                          json.value("copyInode").toString().toLongLong()};
    }
    journal.aside = json.value("aside").toString();
    return journal;
}

void writeJournal(Database& database, const Journal& journal)
{
    QJsonObject json{{"step", journal.step},
                     {"from", journal.from},
                     {"to", journal.to},
                     {"staging", journal.staging},
                     {"targetWasFolder", journal.targetWasFolder}};
    if (journal.copy) {
        json.insert("copyDevice", QString::number(journal.copy->device));
        json.insert("copyInode", QString::number(journal.copy->inode));
    }
    if (!journal.aside.isEmpty())
        json.insert("aside", journal.aside);
    database.setProperty(kJournal, QJsonDocument(json).toJson(QJsonDocument::Compact));
}

void removeEmptyFolders(const QString& path)
{
    for (const QString& name :
         QDir(path).entryList(QDir::Dirs | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot))
        removeEmptyFolders(path + '/' + name);
    QDir().rmdir(path);
}

using MayGo = std::function<bool(const QString&, const os::FileStamp&)>;

/// Takes each file below \a from that \a mayGo lets go away with \a take, and removes the folders that are left empty.
/// Returns how many files stay.
int takeOriginals(const QString& from, const MayGo& mayGo, const std::function<bool(const QString&)>& take)
{
    QStringList others;
    const TreeFiles files = filesOf(from, &others);
    int left = others.size();
    for (auto file = files.cbegin(); file != files.cend(); ++file) {
        if (!mayGo(file.key(), file.value()) || !take(from + '/' + file.key()))
            ++left;
    }
    removeEmptyFolders(from);
    return left;
}

/// Removes each file below \a from that \a mayGo lets go, and the folders that are left empty. Returns how many files
/// stay.
int removeOriginals(const QString& from, const MayGo& mayGo)
{
    return takeOriginals(from, mayGo, [](const QString& path) { return QFile::remove(path); });
}

struct PutAside
{
    /// How many files stay.
    int left = 0;
    /// Whether the folder aside was made, and is to be removed.
    bool made = false;
};

/// As removeOriginals, but each file that goes is renamed into the private folder \a aside, which it makes, so that
/// the old place is gone at once: removing a file may wait for the disk to free its blocks, which is left to whoever
/// removes \a aside. Where the folder cannot be made, the files are removed in place.
PutAside putOriginalsAside(const QString& from, const QString& aside, const MayGo& mayGo)
{
    if (!os::makeOwnFolder(aside))
        return {removeOriginals(from, mayGo), false};
    qint64 count = 0;
    return {takeOriginals(from, mayGo,
                          [&](const QString& path) {
                              return os::renameExclusive(path, aside + '/' + QString::number(count++))
                                     || QFile::remove(path);
                          }),
            true};
}

QStringList asideFolders(Database& database)
{
    QStringList folders;
    for (const QJsonValue& folder : QJsonDocument::fromJson(database.property(kAside).toUtf8()).array())
        folders << folder.toString();
    return folders;
}

void setAsideFolders(Database& database, const QStringList& folders)
{
    database.setProperty(
        kAside, folders.isEmpty() ? QString()
                                  : QJsonDocument(QJsonArray::fromStringList(folders)).toJson(QJsonDocument::Compact));
}

/// Takes back a copy that took the target's name but never became the cache: of what lies there, only the files that
/// are the same as their originals go, for whatever else is the person's. An empty folder that the person had chosen
/// is there again.
void takeBackCopy(const Journal& journal)
{
    if (!os::ownFolderAt(journal.to) || os::ownFolderAt(journal.to) != journal.copy)
        return;
    removeOriginals(journal.to, [&](const QString& path, const os::FileStamp&) {
        return sameContents(journal.from + '/' + path, journal.to + '/' + path);
    });
    if (journal.targetWasFolder)
        QDir().mkdir(journal.to);
}

qint64 bytesOf(const TreeFiles& files)
{
    qint64 bytes = 0;
    for (const os::FileStamp& stamp : files)
        bytes += stamp.size;
    return bytes;
}

} // namespace

struct CacheMove::Progress
{
    std::atomic<qint64> done = 0;
    std::atomic<qint64> total = 0;
    qint64 told = -1;
};

struct CacheMove::Copied
{
    QString from;
    QString to;
    QString staging;
    bool targetWasFolder = false;
    /// Empty when the copy is whole, private and synced in the staging folder.
    QString failure;
    /// As they were when their copies were found to be equal.
    TreeFiles originals;
};

namespace {

/// A hidden name beside \a path for a folder of the move's own. The parent may be a folder that others can write, who
/// must not be able to foresee the name and put something there first.
QString hiddenBeside(const QString& path, const char* purpose)
{
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString tag;
    for (int letter = 0; letter < 16; ++letter)
        tag += QLatin1Char(kLetters[QRandomGenerator::system()->bounded(int(sizeof kLetters) - 1)]);
    return folderOf(path) + "/." + QFileInfo(path).fileName() + '.' + purpose + '-' + tag;
}

} // namespace

// Beside the target, so that the copy takes the target's name by one rename.
QString cacheMoveStaging(const QString& target)
{
    return hiddenBeside(target, "moving");
}

CacheMove::CacheMove(Service& service)
    : m_service(service)
{
    settleInterrupted();
}

CacheMove::~CacheMove() = default;

QString CacheMove::pendingTarget() const
{
    return m_service.storage.database.property(kPending);
}

void CacheMove::dropPending()
{
    m_service.storage.database.setProperty(kPending, {});
}

void CacheMove::start(const QString& target)
{
    const QString from = m_service.storage.cache.root();
    if (isMoving())
        throw Failure{ErrorCode::Failed, Service::tr("The cache is being moved already.")};
    if (target == from || liesBelow(target, from) || liesBelow(from, target))
        throw Failure{ErrorCode::InvalidArgument, Service::tr("The cache cannot be moved into itself.")};
    const QFileInfo place(target);
    if (os::nameExists(target)
        && (!place.isDir() || !QDir(target).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)))
        throw Failure{ErrorCode::NameTaken,
                      Service::tr("%1 is taken: the cache moves only into a new or empty folder.").arg(target)};
    if (!QDir().mkpath(folderOf(target)))
        throw Failure::ofFile(folderOf(target));
    refuseWhileTransferring(from);

    // The staging folder is named before it is made, so that a kill at any moment leaves nothing unknown behind.
    const Journal journal{kCopying, from, target, cacheMoveStaging(target), os::ownFolderAt(target).has_value(), {}};
    m_service.storage.database.transaction([&] {
        writeJournal(m_service.storage.database, journal);
        dropPending();
    });
    m_target = target;
    m_service.tasks.setHeld(true);
    m_progress = std::make_shared<Progress>();
    if (!m_ticker) {
        m_ticker = new QTimer(this);
        m_ticker->setInterval(250ms);
        connect(m_ticker, &QTimer::timeout, this, [this] {
            if (m_progress && std::exchange(m_progress->told, m_progress->done) != m_progress->done)
                push(State::Moving);
        });
    }
    m_ticker->start();
    push(State::Moving);

    const auto copy = [journal, progress = m_progress] {
        Copied copied{journal.from, journal.to, journal.staging, journal.targetWasFolder, {}, {}};
        const QString& from = journal.from;
        const QString& target = journal.to;
        const QString& staging = journal.staging;
        bool made = false;
        const auto fail = [&](const QString& reason) {
            if (made)
                os::removeOwnFolder(staging);
            copied.failure = reason;
            return copied;
        };
        QStringList others;
        const TreeFiles originals = filesOf(from, &others);
        if (!others.isEmpty())
            return fail(Service::tr("%1 is neither a file nor a folder, so it cannot be moved.").arg(others.first()));
        progress->total = bytesOf(originals);

        if (!os::makeOwnFolder(staging))
            return fail(Service::tr("The cache could not be copied to %1: %2").arg(target, qt_error_string(errno)));
        made = true;
        if (QStorageInfo(staging).bytesAvailable() < progress->total)
            return fail(Service::tr("There is not enough room at %1 for the cache.").arg(target));
        const QString copy = journal.copyPath();
        const os::FileOperation operation{
            .kind = os::FileOperation::Kind::Copy,
            .source = from,
            .destination = copy,
            .progress =
                [progress](qint64 done, qint64) {
                    progress->done = done;
                    return true;
                },
            .askOverwrite = [](const QString&) { return os::FileOperation::Answer::Cancel; },
            // All of it is synced at once before it is used.
            .syncEachFile = false,
        };
        if (operation.run() != os::FileOperation::Result::Done)
            return fail(Service::tr("The cache could not be copied to %1: the disk may be full.").arg(target));
        // The person's documents, for this user's eyes only wherever they now lie.
        if (!os::makePrivate(copy))
            return fail(Service::tr("The copy at %1 could not be made private.").arg(target));

        const TreeFiles copies = filesOf(copy);
        if (copies.size() != originals.size())
            return fail(Service::tr("The cache changed while it was copied. Please try again."));
        QStringList written{copy, staging};
        for (auto file = originals.cbegin(); file != originals.cend(); ++file) {
            if (!copies.contains(file.key()))
                return fail(Service::tr("The cache changed while it was copied. Please try again."));
            written << copy + '/' + file.key();
        }
        if (const auto differing = differingCopy(from, copy, originals)) {
            return fail(Service::tr("%1 changed while the cache was copied, or its copy is not the same. Please try "
                                    "again.")
                            .arg(from + '/' + *differing));
        }
        if (!os::syncPaths(written))
            return fail(Service::tr("The copy at %1 could not be written to the disk.").arg(target));
        progress->done = progress->total.load();
        copied.originals = originals;
        return copied;
    };
    qzr::runInBackground(this, copy, [this](const Copied& copied) { onCopied(copied); });
}

void CacheMove::onCopied(const Copied& copied)
{
    Journal journal{kPlacing, copied.from, copied.to, copied.staging, copied.targetWasFolder, {}};
    QString failure = copied.failure;
    if (failure.isEmpty()) {
        try {
            return place(journal, copied.originals);
        } catch (const Failure& placingFailed) {
            failure = placingFailed.message;
        }
    }
    try {
        m_service.storage.database.transaction([&] {
            m_service.storage.database.setProperty(kJournal, {});
            m_service.storage.database.setProperty(kPending, copied.to);
        });
    } catch (const Failure& unrecorded) {
        // The next start finds the journal and settles the move as this one did.
        logFailure(unrecorded);
    }
    finish(State::Failed, failure);
}

// The copy takes the target's name only once the journal knows the copy, so that a start after a kill can tell it from
// a folder of the person's. A failure takes back only what the move put there.
void CacheMove::place(Journal& journal, const TreeFiles& originals)
{
    // A fetch that was asked for meanwhile would land at the old place.
    try {
        refuseWhileTransferring(journal.from);
        journal.copy = os::ownFolderAt(journal.copyPath());
        if (!journal.copy)
            throw Failure::ofFile(journal.copyPath());
        writeJournal(m_service.storage.database, journal);
    } catch (const Failure&) {
        os::removeOwnFolder(journal.staging);
        throw;
    }
    if (journal.targetWasFolder)
        QDir().rmdir(journal.to);
    if (!os::renameExclusive(journal.copyPath(), journal.to)) {
        os::removeOwnFolder(journal.staging);
        if (journal.targetWasFolder)
            QDir().mkdir(journal.to);
        throw Failure{ErrorCode::NameTaken,
                      Service::tr("%1 is taken: the cache moves only into a new or empty folder.").arg(journal.to)};
    }
    QDir().rmdir(journal.staging);
    try {
        if (!os::syncFolder(folderOf(journal.to)))
            throw Failure::notSynced();
        switchTo(journal.from, journal.to, originals);
    } catch (const Failure&) {
        // The originals stay the cache, so the copy goes.
        m_service.storage.cache.reload();
        takeBackCopy(journal);
        throw;
    }
}

void CacheMove::refuseWhileTransferring(const QString& from)
{
    const QVariant transfers = m_service.storage.database.value(
        "SELECT count(*) FROM tasks WHERE list <> 2 AND substr(local_path, 1, ?) = ?", {from.size() + 1, from + '/'});
    if (m_service.tasks.isBusy() || transfers.toLongLong() > 0) {
        throw Failure{ErrorCode::Failed,
                      Service::tr("Files of the cache are being transferred: move it once they are done.")};
    }
}

void CacheMove::takeAsCache(const QString& from, const QString& to, const QString& aside)
{
    Database& database = m_service.storage.database;
    database.transaction([&] {
        m_service.storage.cache.setRoot(to);
        moveRecords(from, to);
        writeJournal(database, Journal{kRemoving, from, to, {}, false, {}, aside});
    });
}

/// A copy is a new file with the same bytes: what equalled its stored version before the move still does, and its
/// record takes the copy's own stamp, so that the move is seen as no edit and nothing goes up for it. A file that was
/// edited before the move is still an edit in its new place.
void CacheMove::moveRecords(const QString& from, const QString& to)
{
    LocalCopies& records = m_service.storage.copies;
    const QVector<LocalCopy> before = records.atOrBelow(from);
    records.move(from, to);
    for (LocalCopy record : before) {
        const QString path = record.path.mid(from.size());
        const auto copy = os::fileStamp(to + path);
        if (!copy || os::fileStamp(record.path) != record.stamp)
            continue;
        record.path = to + path;
        record.stamp = *copy;
        records.record(record);
    }
}

// The move is done for the person once the originals are out of sight; the disk frees their room meanwhile.
void CacheMove::switchTo(const QString& from, const QString& to, const TreeFiles& originals)
{
    // Named before it is made, so that a kill at any moment leaves nothing unknown behind.
    const QString aside = hiddenBeside(from, "leaving");
    takeAsCache(from, to, aside);
    m_service.server.setLogin(m_service.account.loginRecord());

    // What changed after it was copied stays where it is.
    const auto removal = [from, aside, originals] {
        return putOriginalsAside(from, aside, [&](const QString& path, const os::FileStamp& stamp) {
            return originals.value(path) == stamp && originals.contains(path);
        });
    };
    qzr::runInBackground(this, removal, [this, from, aside](const PutAside& putAside) {
        Database& database = m_service.storage.database;
        try {
            database.transaction([&] {
                if (putAside.made)
                    setAsideFolders(database, asideFolders(database) << aside);
                database.setProperty(kJournal, {});
            });
        } catch (const Failure& unrecorded) {
            // The next start removes nothing more than the originals that equal their copies, and the folder aside.
            logFailure(unrecorded);
        }
        const int left = putAside.left;
        finish(State::Done,
               left == 0 ? QString()
                         : Service::tr("%n files that changed during the move are still in %1.", "", left).arg(from));
        if (putAside.made)
            removeAside(aside);
    });
}

void CacheMove::removeAside(const QString& aside)
{
    qzr::runInBackground(
        this, [aside] { return !os::nameExists(aside) || os::removeOwnFolder(aside); },
        [this, aside](bool removed) {
            if (!removed)
                return logFailure(Failure::ofFile(aside));
            Database& database = m_service.storage.database;
            try {
                QStringList folders = asideFolders(database);
                folders.removeAll(aside);
                setAsideFolders(database, folders);
            } catch (const Failure& unrecorded) {
                // The next start finds the folder gone.
                logFailure(unrecorded);
            }
        });
}

void CacheMove::finish(State state, const QString& reason)
{
    m_progress.reset();
    if (m_ticker)
        m_ticker->stop();
    m_service.tasks.setHeld(!m_service.account.isSignedIn());
    push(state, reason);
}

void CacheMove::push(State state, const QString& reason)
{
    const qint64 done = m_progress ? m_progress->done.load() : 0;
    const qint64 total = m_progress ? m_progress->total.load() : 0;
    m_service.server.push(&KDrelEventObject::signal_notifyActionsMapDefault,
                          {{"type", "notifyCloudCacheMigrateStateChange"},
                           {"cloudCacheMigrateState", QString::number(static_cast<int>(state))},
                           {"copiedBytes", QString::number(done)},
                           {"totalBytes", QString::number(total)},
                           {"cachePath", m_service.storage.cache.root()},
                           {"targetPath", m_target},
                           {"reason", reason}});
}

void CacheMove::settleInterrupted()
{
    Database& database = m_service.storage.database;
    Journal journal = journalOf(database);
    if (journal.step == QLatin1String(kPlacing) && journal.copy && os::ownFolderAt(journal.to) == journal.copy) {
        // The whole copy had taken the target's name: it was synced before, so it becomes the cache now.
        QDir().rmdir(journal.staging);
        takeAsCache(journal.from, journal.to, {});
        journal.step = kRemoving;
    }
    if (journal.step == QLatin1String(kCopying) || journal.step == QLatin1String(kPlacing)) {
        // The copy never became the cache: the originals are whole and in use. Only the staging folder goes, and only
        // while it is the folder that the move made; the target is as the person left it.
        if (!journal.staging.isEmpty())
            os::removeOwnFolder(journal.staging);
        if (journal.targetWasFolder && !os::nameExists(journal.to))
            QDir().mkdir(journal.to);
        database.transaction([&] {
            database.setProperty(kPending, journal.to);
            database.setProperty(kJournal, {});
        });
    } else if (journal.step == QLatin1String(kRemoving)) {
        // The copies are the cache and were synced before the switch: an original goes when its copy equals it.
        removeOriginals(journal.from, [&](const QString& path, const os::FileStamp&) {
            return sameContents(journal.from + '/' + path, journal.to + '/' + path);
        });
        // What was put aside had been found equal to its copy.
        if (!journal.aside.isEmpty() && os::nameExists(journal.aside))
            os::removeOwnFolder(journal.aside);
        database.setProperty(kJournal, {});
    }
    // The originals of a finished move that a kill left aside.
    const QStringList aside = asideFolders(database);
    for (const QString& folder : aside) {
        if (os::nameExists(folder))
            os::removeOwnFolder(folder);
    }
    if (!aside.isEmpty())
        setAsideFolders(database, {});
}

} // namespace service
