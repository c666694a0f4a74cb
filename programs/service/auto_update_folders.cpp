/*
 * Keeps a set of cloud folder ids, saved as an option, and queues downloads for the files below
 * them. A changed set, through update, and a newly stored item, through onStored, both end in
 * fetch, which passes over current, edited and foreign files and adds the rest to the task queue.
 * Incoming items are checked against m_ids in memory, not against the saved option.
 */
#include "programs/service/auto_update_folders.h"

#include "programs/service/service.h"
#include "programs/service/store/options.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace service {
namespace {

const char kOption[] = "autoUpdateFolders";

} // namespace

AutoUpdateFolders::AutoUpdateFolders(Service& service)
    : m_service(service)
    , m_ids(stored())
{
    connect(&service.files, &FileStore::itemCreated, this, guarded(this, &AutoUpdateFolders::onStored));
    connect(&service.files, &FileStore::versionAdded, this, guarded(this, &AutoUpdateFolders::onStored));
}

QSet<qint64> AutoUpdateFolders::stored() const
{
    QSet<qint64> ids;
    const QString stored = Options(m_service.storage.database).text(kOption, "[]");
    for (const QJsonValue& id : QJsonDocument::fromJson(stored.toUtf8()).array())
        ids << id.toString().toLongLong();
    return ids;
}

bool AutoUpdateFolders::update(const QSet<qint64>& added, const QSet<qint64>& removed)
{
    QSet<qint64> ids = m_ids;
    const QSet<qint64> before = ids;
    // Removal comes first, so an id in both sets stays: with {5} kept, added {5} and removed {5},
    // the set ends as {5} and update returns false without a fetch.
    ids.subtract(removed);
    QVector<Item> files;
    for (const qint64 id : added) {
        const Item folder = m_service.files.folder(id);
        if (ids.contains(folder.id))
            continue;
        ids << folder.id;
        for (const Descendant& below : m_service.files.descendants(folder.id)) {
            if (!below.item.isFolder)
                files << below.item;
        }
    }
    // Walks a copy, since ids itself shrinks in the loop.
    for (const qint64 id : QSet<qint64>(ids)) {
        if (!m_service.files.find(id))
            ids.remove(id);
    }
    if (ids == before)
        return false;
    // Ids are written as strings because a JSON number is a double, which cannot hold every id
    // above 2^53.
    QJsonArray stored;
    for (const qint64 id : ids)
        stored << QString::number(id);
    m_service.storage.database.transaction([&] {
        Options(m_service.storage.database).setText(kOption, QJsonDocument(stored).toJson(QJsonDocument::Compact));
        fetch(files);
    });
    // Assigned only after the transaction, so that a throw leaves the old set in use.
    m_ids = ids;
    return true;
}

void AutoUpdateFolders::onStored(const Item& item)
{
    if (!item.isFolder && liesInOne(item))
        fetch({item});
}

bool AutoUpdateFolders::liesInOne(const Item& item)
{
    if (m_ids.isEmpty())
        return false;
    for (const Item& folder : m_service.files.trailTo(item)) {
        if (m_ids.contains(folder.id))
            return true;
    }
    return false;
}

void AutoUpdateFolders::fetch(const QVector<Item>& files)
{
    Cache& cache = m_service.storage.cache;
    QVector<Task> fetches;
    for (const Item& file : files) {
        const QString path = cache.pathOf(file);
        if (cache.isCurrent(file, path))
            continue;
        const auto copy = m_service.storage.copies.find(path);
        // An edit, or a file that the store never gave, is the person's.
        if ((copy && copy->isEdited()) || (!copy && os::nameExists(path)))
            continue;
        fetches << tracked(downloadTask(file, path));
    }
    if (!fetches.isEmpty())
        m_service.tasks.add(fetches);
}

} // namespace service
