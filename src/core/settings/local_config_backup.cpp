/*
 * Keeps each user's value both in the local store and in an INI file under the cloud-file root,
 * and repairs one from the other. A marker beside the value in each place records that the two
 * were paired. Reading and writing first refresh the user id and the path, which the private
 * helpers take from the members.
 */
#include "core/settings/local_config_backup.h"

#include "core/core_base.h"
#include "platform/cloud/cloud_svr_proxy.h"
#include "platform/runtime/kcc.h"
#include "platform/runtime/usage_reporter.h"

#include <QDir>
#include <QSettings>

namespace {

QString markerOf(const QString& key)
{
    return key + "/BackupState";
}

} // namespace

LocalConfigBackup::LocalConfigBackup()
{
    backupIniPath();
    if (const KCloudSvrProxy* proxy = KCloudSvrProxy::current())
        connect(proxy, &KCloudSvrProxy::loginStatusChanged, this, &LocalConfigBackup::slot_sdkCurrentAccountChanged);
}

QVariant LocalConfigBackup::readConfig(const QString& key, const QVariant& defaultValue, const QString& section)
{
    backupIniPath();
    const QVariant value = qzr::kcc::flushRead(key, {}, {m_userId});
    if (!value.isNull()) {
        const bool marked = !qzr::kcc::flushRead(markerOf(key), {}, {m_userId}).isNull();
        // With both markers present the backup is left alone, so an ordinary read does not write
        // the INI file. A missing marker on either side, as after a change of cloud folder, copies
        // the value again.
        if (!marked || readBackupValue(markerOf(key), section).isNull())
            writeBackupValue(key, value, section);
        return value;
    }

    const QVariant saved = readBackupValue(key, section);
    if (saved.isNull())
        return defaultValue;
    reportSyncException(section);
    // The restored value is marked as paired too, so that the next read does not copy it straight
    // back.
    flushWriteConfig(key, saved);
    flushWriteConfig(markerOf(key), true);
    return saved;
}

void LocalConfigBackup::writeConfig(const QString& key, const QVariant& value, const QString& section)
{
    backupIniPath();
    flushWriteConfig(key, value);
    writeBackupValue(key, value, section);
}

void LocalConfigBackup::slot_sdkCurrentAccountChanged()
{
    // Refreshing alone keeps the old path when nobody is signed in. Clearing it first stops the
    // backup from being used after a sign-out, while the user id still selects the last user's
    // values in the store.
    m_path.clear();
    backupIniPath();
}

QString LocalConfigBackup::backupIniPath()
{
    if (const KDrelIpcLoginCache login = narvbox::loginInfo(); login.loggedIn) {
        m_userId = login.userId;
        m_path = login.cloudFileRoot.isEmpty() ? QString() : QDir::cleanPath(login.cloudFileRoot + "/kdcsdkbak.ini");
    }
    return m_path;
}

QString LocalConfigBackup::backupKey(const QString& key, const QString& section) const
{
    if (m_path.isEmpty() || section.isEmpty() || m_userId.isEmpty())
        return {};
    // Section "sync", user "42" and key "a/b" give "sync_42/a/b", so users who share an INI file
    // stay apart. The marker is then "sync_42/a/b/BackupState".
    return section + '_' + m_userId + '/' + key;
}

QVariant LocalConfigBackup::readBackupValue(const QString& key, const QString& section) const
{
    const QString path = backupKey(key, section);
    return path.isEmpty() ? QVariant() : QSettings(m_path, QSettings::IniFormat).value(path);
}

void LocalConfigBackup::writeBackupValue(const QString& key, const QVariant& value, const QString& section) const
{
    const QString path = backupKey(key, section);
    if (path.isEmpty()) {
        // The backup may hold an older value; without the marker, the next read after a sign-in renews it.
        flushWriteConfig(markerOf(key), {});
        return;
    }
    QSettings backup(m_path, QSettings::IniFormat);
    backup.setValue(path, value);
    backup.setValue(markerOf(path), true);
    flushWriteConfig(markerOf(key), true);
}

void LocalConfigBackup::flushWriteConfig(const QString& key, const QVariant& value) const
{
    qzr::kcc::flushWrite(key, value, {m_userId});
}

void LocalConfigBackup::reportSyncException(const QString& section)
{
    if (KDcInfoC* reporter = KDcInfoC::instance())
        reporter->postGeneralEvent("cloud_syncfile_exception",
                                   {{"type", section}, {"syncexception", "readConfigFail"}});
}
