#pragma once

#include "routers/radar_file_info.h"

#include <QDir>
#include <QList>

#include <vector>

/// Lists the folders of the radar page's sources into file records: the QQ and WeChat receive folders, the downloads
/// and the documents folder. It keeps no data, so any thread may use one; each load returns a fresh list, newest first.
class KRadarDirScanner
{
public:
    using FileList = QList<NarvBoxRadarFileInfo>;

    FileList loadQQFiles() const;
    FileList loadWechatFiles() const;
    FileList loadDownloadFiles() const;
    FileList loadDocumentsFiles() const;
    /// The load of \a source; none for a source that the page does not scan.
    FileList load(int source) const;

    /// The folders that each load lists, in order.
    static std::vector<QDir> qqDirs();
    static std::vector<QDir> wechatDirs();
    /// Exactly one folder.
    static std::vector<QDir> downloadDirs();
    static std::vector<QDir> documentsDirs();

    /// Lists each folder, without its subfolders, and sorts once.
    FileList scanDirs(int type, const std::vector<QDir>& folders) const;
    void scanDir(int type, const QDir& folder, FileList& files) const;
    /// Whether a file of this suffix is left out of the source's list. Any letter case.
    static bool isFilteredSuffix(int type, const QString& suffix);

    /// A record of the file as the page shows it.
    static NarvBoxRadarFileInfo recordOf(const QFileInfo& file);
    /// The file's last change, in milliseconds since 1970.
    static qint64 modifiedMSecs(const QFileInfo& file);
    /// Newest first.
    static void sortByDate(FileList& files);
};
