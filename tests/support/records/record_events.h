#pragma once

#include "features/home/recent/recent_records.h"

#include <QObject>

/// The library's signals, under the signatures of the platform's recent-file proxy.
class RecordEvents : public QObject
{
    Q_OBJECT

signals:
    void sigRecentRecordsAdded(const RecordInfoList& records);
    void sigRecentRecordsRemoved(const RecordInfoList& records);
    void sigRecentRecordsInfoChanged(const RecordInfoList& records);
    void sigRecentFoldersListChanged();
    void sigRecentFileListChanged();
    void sigInitFinished();
    void sigLocalRecords(const QString& key, const RecordInfoList& records);
};
