#pragma once

#include <QDateTime>
#include <QString>

/// Sizes, times, names and window titles in the house style.
namespace narvbox::NarvBoxHelper {

/// Whole "KB" below one MiB, and from there on "MB" with two decimals.
QString formatFileSize(quint64 bytes);
/// The time for today and yesterday, month and day within the year, else the whole date.
QString friendlyDateTime(const QDateTime& time, const QDateTime& now = QDateTime::currentDateTime());

/// What stands before the last point.
QString removeFileSuffix(const QString& name);
QString folderDisplayName(const QString& path);

QString appDisplayName();
QString driveDisplayName();

QString desktopSyncDisplayName();
QString fileRadarTitle();
QString fileShareTitle();
QString msgWindowTitle();
QString noteFileTitle();
QString shareFolderTitle();
QString syncFolderTitle();
QString teamFileTitle();
QString toolWindowTitle();

} // namespace narvbox::NarvBoxHelper
