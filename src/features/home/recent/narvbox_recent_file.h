#pragma once

#include "features/home/recent/recent_file_proxy.h"

/// Narvbox's binding of the suite's recent-record library for the platform. It hands every call to the library,
/// except that files of the cloud area are not added, and are updated only with their cloud file id. Without the
/// library there are no records, and nothing fails.
///
/// The core makes the one instance at its start; the library is started with it and stopped when it goes.
class NarvBoxRecentFile : public KRecentFileProxy
{
    Q_OBJECT

public:
    explicit NarvBoxRecentFile(QObject* parent = nullptr);
    ~NarvBoxRecentFile() override;

    void loadRecentRecords(RecordType type) override;
    void updateRecentRoamingFiles(bool first, const QString& text, bool second) override;
    RecordInfoList recentRecords(RecordType type, int count, bool flag) override;
    bool isRecordLoaded(RecordType type) override;
    void addRecentRecord(const QVariantMap& record) override;
    void removeRecentRecord(const QString& key) override;
    bool updateRecentRecord(const QVariantMap& record) override;
    void checkLocalRecordExist(RecordType type) override;
    void clearInvalidRecords(RecordType type) override;
    void setRecordFixed(const QString& key, bool fixed) override;
    bool recordFixedStatus(const QString& key) override;
    bool containsRecord(const QString& key) override;

private:
    void connectLibrarySignals();
};
