/*
 * Offers the recent-file library's C functions over one store in memory. The calls that add,
 * remove or update a record change the store first and then emit the matching signal, so a
 * directly connected slot sees the new state. Several other calls do nothing but note themselves.
 */
#include "support/records/record_events.h"

#include <QSet>
#include <QStringList>

// Records kept in memory, by their "filePath". Every call is noted in a log that tests read through
// RecentRecordCallLog(), with its flags, so that they see what reached the library.

namespace {

struct Store
{
    RecordEvents events;
    RecordInfoList records;
    // Kept apart from the records: a key can be fixed without a record, and stays fixed when its
    // record goes.
    QSet<QString> fixed;
    QSet<int> loaded;
    QStringList log;
};

Store& store()
{
    static Store instance;
    return instance;
}

QString flags(bool first, bool second)
{
    return QStringLiteral("%1,%2").arg(first ? "true" : "false", second ? "true" : "false");
}

void note(const QString& call)
{
    store().log << call;
}

qsizetype indexOf(const QString& key)
{
    const RecordInfoList& records = store().records;
    // The first match counts. AddRecentRecord() appends without looking for the key, so several
    // records may share one.
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (records[i].values.value("filePath").toString() == key)
            return i;
    }
    return -1;
}

} // namespace

extern "C" {

Q_DECL_EXPORT QStringList* RecentRecordCallLog()
{
    // The live log, not a copy: later calls show up in it, and clearing it clears the store's own.
    // The store keeps ownership.
    return &store().log;
}

Q_DECL_EXPORT void InitRecentFile(WorkMode mode)
{
    note(QStringLiteral("InitRecentFile(%1)").arg(int(mode)));
}

Q_DECL_EXPORT void UninitRecentFile()
{
    note("UninitRecentFile()");
}

Q_DECL_EXPORT QObject* RecentFileEventObject()
{
    return &store().events;
}

Q_DECL_EXPORT void LoadRecentRecords(RecordType type)
{
    note(QStringLiteral("LoadRecentRecords(%1)").arg(int(type)));
    // Marked before the signal, so that a slot that asks IsRecordLoaded() gets true.
    store().loaded << int(type);
    emit store().events.sigInitFinished();
}

Q_DECL_EXPORT void UpdateRecentRoamingFiles(const QString& text, bool first, bool second)
{
    note(QStringLiteral("UpdateRecentRoamingFiles(%1,%2)").arg(text, flags(first, second)));
}

Q_DECL_EXPORT RecordInfoList RecentRecords(RecordType type, int count, bool flag)
{
    note(QStringLiteral("RecentRecords(%1,%2,%3)").arg(int(type)).arg(count).arg(flag ? "true" : "false"));
    // A count of 0 or less asks for all records. Of five, 3 gives the first three and 9 all five.
    // The type and the flag reach only the log.
    return count > 0 ? store().records.mid(0, count) : store().records;
}

Q_DECL_EXPORT bool IsRecordLoaded(RecordType type)
{
    // Like RecordFixedStatus() and ContainsRecord(), this leaves no line in the log.
    return store().loaded.contains(int(type));
}

Q_DECL_EXPORT void AddRecentRecord(const QVariantMap& record)
{
    note("AddRecentRecord(" + record.value("filePath").toString() + ")");
    store().records << RecordInfo{record};
    emit store().events.sigRecentRecordsAdded({RecordInfo{record}});
}

Q_DECL_EXPORT void RemoveRecentRecord(const QString& key, bool first, bool second)
{
    note(QStringLiteral("RemoveRecentRecord(%1,%2)").arg(key, flags(first, second)));
    // takeAt() has removed the record by the time the signal goes out. An unknown key is logged
    // and sends none.
    if (const qsizetype index = indexOf(key); index >= 0)
        emit store().events.sigRecentRecordsRemoved({store().records.takeAt(index)});
}

Q_DECL_EXPORT bool UpdateRecentRecord(const QVariantMap& record)
{
    const QString key = record.value("filePath").toString();
    note("UpdateRecentRecord(" + key + ")");
    const qsizetype index = indexOf(key);
    if (index < 0)
        return false;
    // The new record replaces the old one whole: a value that it lacks is gone, not kept.
    store().records[index] = RecordInfo{record};
    emit store().events.sigRecentRecordsInfoChanged({RecordInfo{record}});
    return true;
}

Q_DECL_EXPORT void CheckLocalRecordExist(RecordType type)
{
    note(QStringLiteral("CheckLocalRecordExist(%1)").arg(int(type)));
}

Q_DECL_EXPORT void ClearInvalidRecords(RecordType type)
{
    note(QStringLiteral("ClearInvalidRecords(%1)").arg(int(type)));
}

Q_DECL_EXPORT void SetRecordFixed(const QString& key, bool fixed, bool flag)
{
    note(QStringLiteral("SetRecordFixed(%1,%2)").arg(key, flags(fixed, flag)));
    if (fixed)
        store().fixed << key;
    else
        store().fixed.remove(key);
}

Q_DECL_EXPORT bool RecordFixedStatus(const QString& key)
{
    return store().fixed.contains(key);
}

Q_DECL_EXPORT bool ContainsRecord(const QString& key)
{
    return indexOf(key) >= 0;
}
}
