#include "platform/cloud/events.h"
#include "platform/runtime/background.h"
#include "programs/service/service.h"
#include "programs/service/store/cache_tree.h"

namespace service {
namespace {

/// Dialog events of the cache move.
enum class MoveDecision { Closed = 0, Later = 1, Skip = 2, Start = 3 };

FetchedStamps fetchedStampsOf(LocalCopies& copies, const QString& root)
{
    FetchedStamps fetched;
    for (const LocalCopy& copy : copies.atOrBelow(root))
        fetched.insert(copy.path, copy.stamp);
    return fetched;
}

/// Everything in bytes, and how much of it is what: what clearing would remove, and what it leaves, and why.
Entries entriesOf(const CacheTally& tally)
{
    return {{"size", QString::number(tally.bytes())},
            {"uncleanedFileCacheSize", QString::number(tally.uncleanedBytes())},
            {"syncedSize", QString::number(tally.synced.bytes)},
            {"syncedCount", QString::number(tally.synced.files)},
            {"unsyncedSize", QString::number(tally.unsynced.bytes)},
            {"unsyncedCount", QString::number(tally.unsynced.files)},
            {"backupSize", QString::number(tally.backups.bytes)},
            {"backupCount", QString::number(tally.backups.files)}};
}

CacheTally tallyOf(Reader& reader)
{
    return walkCache(reader.cache.root(), reader.cache.backupFolder(),
                     fetchedStampsOf(reader.copies, reader.cache.root()));
}

Entries getCloudFileCacheSize(Reader& reader, const Entries&)
{
    return entriesOf(tallyOf(reader));
}

Entries getUncleanedFileCacheSize(Reader& reader, const Entries&)
{
    return {{"uncleanedFileCacheSize", QString::number(tallyOf(reader).uncleanedBytes())}};
}

/// Removes what was fetched and is unchanged since; edits that are not stored yet and backups stay. The answer, and
/// the push that every client hears, say what was removed and what was left.
void clearCloudFileCache(Service& service, const cloud::Call& call)
{
    const QString userId = call.entries().value("userId");
    if (!userId.isEmpty() && userId != service.account.userId())
        throw Failure{ErrorCode::AccessDenied, Service::tr("The request is for another account.")};
    if (service.cacheMove.isMoving())
        throw Failure{ErrorCode::Failed, Service::tr("The cache is being moved: clear it once that is done.")};
    Cache& cache = service.storage.cache;
    const auto clear = [root = cache.root(), backups = cache.backupFolder(),
                        fetched = fetchedStampsOf(service.storage.copies, cache.root())] {
        std::pair<CacheTally, QStringList> cleared;
        cleared.first = walkCache(root, backups, fetched, &cleared.second);
        return cleared;
    };
    qzr::runInBackground(&service, clear, [&service, call](const std::pair<CacheTally, QStringList>& cleared) {
        try {
            service.storage.database.transaction([&] {
                for (const QString& path : cleared.second) {
                    if (!os::nameExists(path))
                        service.storage.copies.forget(path);
                }
            });
        } catch (const Failure& failure) {
            // The records of files that are gone say nothing of edits, and the next fetch replaces them.
            logFailure(failure);
        }
        Entries entries = entriesOf(cleared.first);
        entries.insert("removedSize", entries.value("syncedSize"));
        entries.insert("removedCount", entries.value("syncedCount"));
        call.reply(entries);
        entries.insert("commandline", "notifyCacheFileClear");
        service.server.push(&KDrelEventObject::signal_notifyActionsMapForReadMessage, entries);
    });
}

/// Starts moving the cache to "cachePath"; the move's course is pushed.
Entries switchCloudCacheLocation(Service& service, const Entries& arg)
{
    service.cacheMove.start(localPathFrom(arg.value("cachePath").toStdString()));
    return {{"currentState", "1"}};
}

void submitCloudCacheMigrateDlgEvent(Service& service, const narv::drel::SubmitCloudCacheMigrateDlgEventArg& arg)
{
    switch (static_cast<MoveDecision>(arg.dlgEvent)) {
    case MoveDecision::Start: {
        const QString target = service.cacheMove.pendingTarget();
        if (target.isEmpty())
            throw Failure{ErrorCode::NotFound, Service::tr("No move of the cache is waiting.")};
        return service.cacheMove.start(target);
    }
    case MoveDecision::Skip:
        return service.cacheMove.dropPending();
    case MoveDecision::Closed:
    case MoveDecision::Later:
        return;
    }
    throw Failure{ErrorCode::InvalidArgument, Service::tr("There is no such decision about the cache.")};
}

} // namespace

void addCacheMethods(MethodTable& methods)
{
    methods.addReader("getCloudFileCacheSize", getCloudFileCacheSize);
    methods.addReader("getUncleanedFileCacheSize", getUncleanedFileCacheSize);
    methods.add("clearCloudFileCache", clearCloudFileCache);
    methods.add("switchCloudCacheLocation", switchCloudCacheLocation);
    methods.add("submitCloudCacheMigrateDlgEvent", submitCloudCacheMigrateDlgEvent);
}

} // namespace service
