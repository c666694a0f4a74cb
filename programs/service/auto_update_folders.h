#pragma once

#include "programs/service/store/file_store.h"

#include <QSet>

namespace service {

class Service;

/// Cloud folders whose files the cache keeps current by itself: a file below one of them is fetched when it is not in
/// the cache yet and whenever a newer version is stored. A cached file that holds an edit, or a file of the person's
/// in its place, is left as it is. The folders are kept with the person's settings.
class AutoUpdateFolders : public QObject
{
public:
    explicit AutoUpdateFolders(Service& service);

    QSet<qint64> ids() const { return m_ids; }
    /// Folders that are gone are dropped. Returns whether the set changed. Throws Failure.
    bool update(const QSet<qint64>& added, const QSet<qint64>& removed);

private:
    void onStored(const Item& item);
    bool liesInOne(const Item& item);
    void fetch(const QVector<Item>& files);

    QSet<qint64> stored() const;

    Service& m_service;
    /// As stored, read once: a flood of new files asks for them each.
    QSet<qint64> m_ids;
};

} // namespace service
