#pragma once

#include <QDateTime>
#include <QFileInfo>
#include <QString>

class KCloudSvrProxy;

// What the conflict dialog and the handling of its choice share.

/// The cloud service of this process: the core's, or in a process that hosts the dialogs without one, its own proxy.
KCloudSvrProxy* conflictCloudService();

/// The edition's switch "VersionConflict20", and then the cloud option, read once.
bool isVersionConflict20Enabled();
bool readVersionConflict2020Setting();
/// Whether \a path lies in one of the signed-in person's local cloud folders.
bool isPathInLocalCloudFolders(const QString& path);
/// "0KB", "1KB" for up to 1023 bytes, else the number in the largest unit of 1024 that fits, such as "1.50MB".
QString formatConflictFileSize(quint64 size, bool keepTrailingZeros, int precision);
/// "Today 09:05", "Yesterday 09:05" or "2024-01-02 09:05"; empty for an invalid time.
QString formatConflictModifyTime(const QDateTime& time);
/// A fresh path for a backup of \a file in the person's backup folder, which is made; empty while nobody is signed in.
QString makeConflictBackupFilePath(const QFileInfo& file, const QString& id);
