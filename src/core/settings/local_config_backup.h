#pragma once

#include <QObject>
#include <QVariant>

/// Reads and writes the signed-in user's values in the local configuration store, keeps a second copy of each in that
/// user's cloud-file folder, and restores from it what the store has lost.
class LocalConfigBackup : public QObject
{
    Q_OBJECT

public:
    LocalConfigBackup();

    QVariant readConfig(const QString& key, const QVariant& defaultValue, const QString& section);
    void writeConfig(const QString& key, const QVariant& value, const QString& section);

public slots:
    void slot_sdkCurrentAccountChanged();

private:
    /// Also takes note of the current user. Both keep their last value while nobody is signed in.
    QString backupIniPath();
    /// Empty when there is no backup to use.
    QString backupKey(const QString& key, const QString& section) const;
    QVariant readBackupValue(const QString& key, const QString& section) const;
    /// Copies the value into the backup, and marks that in both places.
    void writeBackupValue(const QString& key, const QVariant& value, const QString& section) const;
    void flushWriteConfig(const QString& key, const QVariant& value) const;
    static void reportSyncException(const QString& section);

    QString m_path;
    QString m_userId;
};
