#pragma once

#include "features/home/recent/recent_records.h"

#include <QObject>

/// How the platform reaches the recent and roaming records: an abstract proxy whose implementation the program
/// supplies (KCoreApplication::recentFileProxy()), and whose signals tell what changed in the store.
class KRecentFileProxy : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual void loadRecentRecords(RecordType type) = 0;
    virtual void updateRecentRoamingFiles(bool first, const QString& text, bool second) = 0;
    virtual RecordInfoList recentRecords(RecordType type, int count, bool flag) = 0;
    virtual bool isRecordLoaded(RecordType type) = 0;
    /// \a record holds "filePath" and, for a file with a cloud copy, "cloudFileId", beside what the store keeps.
    virtual void addRecentRecord(const QVariantMap& record) = 0;
    virtual void removeRecentRecord(const QString& key) = 0;
    virtual bool updateRecentRecord(const QVariantMap& record) = 0;
    virtual void checkLocalRecordExist(RecordType type) = 0;
    virtual void clearInvalidRecords(RecordType type) = 0;
    virtual void setRecordFixed(const QString& key, bool fixed) = 0;
    virtual bool recordFixedStatus(const QString& key) = 0;
    virtual bool containsRecord(const QString& key) = 0;

signals:
    void sigRecentRecordsAdded(const RecordInfoList& records);
    void sigRecentRecordsRemoved(const RecordInfoList& records);
    void sigRecentRecordsInfoChanged(const RecordInfoList& records);
    void sigRecentFoldersListChanged();
    void sigRecentFileListChanged();
    void sigInitFinished();
    void sigLocalRecords(const QString& key, const RecordInfoList& records);
};
