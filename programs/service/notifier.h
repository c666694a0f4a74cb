#pragma once

#include "programs/service/store/file_store.h"
#include "schema/drel_types.h"

#include <QTimer>

namespace service {

class Service;
struct TaskChanges;

/// A download into the cache as the recent-file state messages tell it: \a item with the folder of its copy as cache.
narv::drel::CloudItem cacheState(narv::drel::CloudItem item);

/// Tells every client what changed in the account, the store and the queue. Floods go out ten times a second.
class Notifier : public QObject
{
public:
    explicit Notifier(Service& service);

    /// New messages, one JSON text each, to every client. A flood goes out in parts.
    void pushNewMessages(const QStringList& messages);

private:
    void onAccountChanged();
    void onSyncFoldersChanged();
    void onMoved(const Item& item, const Item& before, const QString& oldPath);
    void onRemoved(const Item& item, const QString& oldPath);
    void onRecycled(const Item& item);
    void onTasksChanged(const TaskChanges& changes);
    void flushSoon();
    void flush();
    void pushGroup(const Item& root, bool created);
    void pushStorageFigures();
    void onCopyChanged(const QString& path);
    void pushCacheChanged();

    Service& m_service;
    QVector<Item> m_created;
    QVector<Item> m_updated;
    QString m_userType;
    QTimer m_flushTimer;
    QTimer m_settingsTimer;
    /// The cache's contents changed: at most one push a second says so.
    QTimer m_cacheTimer;
};

} // namespace service
