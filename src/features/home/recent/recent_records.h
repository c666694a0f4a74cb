#pragma once

#include <QList>
#include <QMetaType>
#include <QVariantMap>

// The interface of the suite's recent-record library, which keeps the recent and roaming records. Narvbox passes its
// records on without looking inside them.

/// The kinds of records that the library keeps apart.
enum class RecordType { Files = 0, Folders = 1, Roaming = 2 };
/// How the library runs; Narvbox always asks for the default.
enum class WorkMode { Default = 0 };

/// One record, as the library describes it.
struct RecordInfo
{
    QVariantMap values;

    bool operator==(const RecordInfo&) const = default;
};
using RecordInfoList = QList<RecordInfo>;

Q_DECLARE_METATYPE(RecordInfo)

/// The library's exported functions, each under its own name with C linkage.
namespace recentrecords {

using InitRecentFile = void (*)(WorkMode mode);
using UninitRecentFile = void (*)();
/// The library's object that emits the signals of KRecentFileProxy, under the same signatures.
using RecentFileEventObject = QObject* (*)();
using LoadRecentRecords = void (*)(RecordType type);
using UpdateRecentRoamingFiles = void (*)(const QString& text, bool first, bool second);
using RecentRecords = RecordInfoList (*)(RecordType type, int count, bool flag);
using IsRecordLoaded = bool (*)(RecordType type);
using AddRecentRecord = void (*)(const QVariantMap& record);
using RemoveRecentRecord = void (*)(const QString& key, bool first, bool second);
using UpdateRecentRecord = bool (*)(const QVariantMap& record);
using CheckLocalRecordExist = void (*)(RecordType type);
using ClearInvalidRecords = void (*)(RecordType type);
using SetRecordFixed = void (*)(const QString& key, bool fixed, bool flag);
using RecordFixedStatus = bool (*)(const QString& key);
using ContainsRecord = bool (*)(const QString& key);

} // namespace recentrecords
