#include "programs/service/cache_move.h"

#include "platform/cloud/events.h"
#include "platform/os/file_operation.h"
#include "platform/os/save_file.h"
#include "platform/runtime/background.h"
#include "programs/service/service.h"
#include "programs/service/store/names.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStorageInfo>

using namespace std::chrono_literals;

namespace service {
namespace {

/// What a move has done so far, so that a start after a kill can settle it: {"step", "from", "to"}.
const char kJournal[] = "cache/move";
const char kCopying[] = "copying";
const char kRemoving[] = "removing";
const char kPending[] = "cache/pendingMove";

QJsonObject journalOf(Database& database)
{
    return QJsonDocument::fromJson(database.property(kJournal).toUtf8()).object();
}

void writeJournal(Database& database, const QString& step, const QString& from, const QString& to)
{
    const QJsonObject journal{{"step", step}, {"from", from}, {"to", to}};
    database.setProperty(kJournal, QJsonDocument(journal).toJson(QJsonDocument::Compact));
}

void removeEmptyFolders(const QString& path)
{
    for (const QString& name :
         QDir(path).entryList(QDir::Dirs | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot))
        removeEmptyFolders(path + '/' + name);
    QDir().rmdir(path);
}

/// Removes each file below \a from that \a mayGo lets go, and the folders that are left empty. Returns how many files
/// stay.
int removeOriginals(const QString& from, const std::function<bool(const QString&, const os::FileStamp&)>& mayGo)
{
    QStringList others;
    const TreeFiles files = filesOf(from, &others);
    int left = others.size();
    for (auto file = files.cbegin(); file != files.cend(); ++file) {
        if (!mayGo(file.key(), file.value()) || !QFile::remove(from + '/' + file.key()))
            ++left;
    }
    removeEmptyFolders(from);
    return left;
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
    /// Empty when the copy is whole and in its place.
    QString failure;
    /// As they were when their copies were found to be equal.
    TreeFiles originals;
};

QString cacheMoveStaging(const QString& target)
{
    return folderOf(target) + "/." + QFileInfo(target).fileName() + ".moving";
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

    m_service.storage.database.transaction([&] {
        writeJournal(m_service.storage.database, kCopying, from, target);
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

    const auto copy = [from, target, progress = m_progress] {
        Copied copied{from, target, {}, {}};
        const auto fail = [&](const QString& reason) {
            QDir(cacheMoveStaging(target)).removeRecursively();
            copied.failure = reason;
            return copied;
        };
        QStringList others;
        const TreeFiles originals = filesOf(from, &others);
        if (!others.isEmpty())
            return fail(Service::tr("%1 is neither a file nor a folder, so it cannot be moved.").arg(others.first()));
        progress->total = bytesOf(originals);

        const QString staging = cacheMoveStaging(target);
        QDir(staging).removeRecursively();
        if (QStorageInfo(folderOf(staging)).bytesAvailable() < progress->total)
            return fail(Service::tr("There is not enough room at %1 for the cache.").arg(target));
        const os::FileOperation operation{
            .kind = os::FileOperation::Kind::Copy,
            .source = from,
            .destination = staging,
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

        const TreeFiles copies = filesOf(staging);
        if (copies.size() != originals.size())
            return fail(Service::tr("The cache changed while it was copied. Please try again."));
        QStringList written{staging};
        for (auto file = originals.cbegin(); file != originals.cend(); ++file) {
            if (!copies.contains(file.key()))
                return fail(Service::tr("The cache changed while it was copied. Please try again."));
            written << staging + '/' + file.key();
        }
        if (const auto differing = differingCopy(from, staging, originals)) {
            return fail(Service::tr("%1 changed while the cache was copied, or its copy is not the same. Please try "
                                    "again.")
                            .arg(from + '/' + *differing));
        }
        if (!os::syncPaths(written))
            return fail(Service::tr("The copy at %1 could not be written to the disk.").arg(target));
        if (QFileInfo(target).isDir())
            QDir().rmdir(target);
        if (!os::renameExclusive(staging, target) || !os::syncFolder(folderOf(target)))
            return fail(Service::tr("%1 is taken: the cache moves only into a new or empty folder.").arg(target));
        progress->done = progress->total.load();
        copied.originals = originals;
        return copied;
    };
    qzr::runInBackground(this, copy, [this](const Copied& copied) { onCopied(copied); });
}

void CacheMove::onCopied(const Copied& copied)
{
    QString failure = copied.failure;
    if (failure.isEmpty()) {
        try {
            return switchTo(copied.from, copied.to, copied.originals);
        } catch (const Failure& switchFailed) {
            // The originals stay the cache, so the copy goes.
            m_service.storage.cache.reload();
            QDir(copied.to).removeRecursively();
            failure = switchFailed.message;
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

void CacheMove::refuseWhileTransferring(const QString& from)
{
    const QVariant transfers = m_service.storage.database.value(
        "SELECT count(*) FROM tasks WHERE list <> 2 AND substr(local_path, 1, ?) = ?", {from.size() + 1, from + '/'});
    if (m_service.tasks.isBusy() || transfers.toLongLong() > 0) {
        throw Failure{ErrorCode::Failed,
                      Service::tr("Files of the cache are being transferred: move it once they are done.")};
    }
}

void CacheMove::switchTo(const QString& from, const QString& to, const TreeFiles& originals)
{
    // A fetch that was asked for meanwhile would land at the old place.
    refuseWhileTransferring(from);
    Database& database = m_service.storage.database;
    database.transaction([&] {
        m_service.storage.cache.setRoot(to);
        m_service.storage.copies.move(from, to);
        writeJournal(database, kRemoving, from, to);
    });
    m_service.server.setLogin(m_service.account.loginRecord());

    // What changed after it was copied stays where it is.
    const auto removal = [from, originals] {
        return removeOriginals(from, [&](const QString& path, const os::FileStamp& stamp) {
            return originals.value(path) == stamp && originals.contains(path);
        });
    };
    qzr::runInBackground(this, removal, [this, from](int left) {
        try {
            m_service.storage.database.setProperty(kJournal, {});
        } catch (const Failure& unrecorded) {
            // The next start removes nothing more than the originals that equal their copies.
            logFailure(unrecorded);
        }
        finish(State::Done,
               left == 0 ? QString()
                         : Service::tr("%n files that changed during the move are still in %1.", "", left).arg(from));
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
    const QJsonObject journal = journalOf(database);
    const QString step = journal.value("step").toString();
    const QString from = journal.value("from").toString();
    const QString to = journal.value("to").toString();
    if (step == QLatin1String(kCopying)) {
        // The copy never became the cache: the originals are whole and in use.
        QDir(cacheMoveStaging(to)).removeRecursively();
        if (m_service.storage.cache.root() != to && !to.isEmpty())
            QDir(to).removeRecursively();
        database.transaction([&] {
            database.setProperty(kPending, to);
            database.setProperty(kJournal, {});
        });
    } else if (step == QLatin1String(kRemoving)) {
        // The copies are the cache and were synced before the switch: an original goes when its copy equals it.
        removeOriginals(from, [&](const QString& path, const os::FileStamp&) {
            return sameContents(from + '/' + path, to + '/' + path);
        });
        database.setProperty(kJournal, {});
    }
}

} // namespace service
