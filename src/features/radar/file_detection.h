#pragma once

#include "features/radar/radar_scan_tasks.h"

#include <QHash>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QTimer>

class RadarFileListViewModel;
struct NarvBoxRadarFileInfo;

/// The files that the radar knows of, by source, kept in step with what the service reports of the watched folders:
/// files added, files or folders deleted, and a file moved or renamed. Each change also reaches the source's file
/// model (RefreshModel::getFileModel), while it has one. One per process, on the GUI thread.
class NarvBoxFileDetection : public QObject
{
    Q_OBJECT

public:
    using FileList = QList<DetectionFileInfo>;

    static NarvBoxFileDetection* instance();

    /// False when the file is excluded or already known.
    bool addNode(int type, const DetectionFileInfo& file);
    /// Merges a scan: each listed file takes the place of a known one of its path, at the end.
    void addNodes(int type, const FileList& files);
    /// The same, with the scan's paths (\a paths, which may have been gathered on another thread). True when the
    /// source knew no file before, so that its files are now the scan's, in its order.
    bool addNodes(int type, FileList files, QSet<QString> paths);
    /// Grows with every change of the known files, of any source.
    quint64 changeCount() const { return m_changes; }
    void clearNode(int type);
    void delNode(int type, const DetectionFileInfo& file);
    /// Removes the file of that path, or every file below that folder.
    void delNodePath(int type, const QString& path);
    /// False, and \a files untouched, for a source that has no entry.
    bool findNode(int type, FileList& files) const;
    void getNodeList(int type, FileList& files) const { findNode(type, files); }
    static bool isExcludedFile(int type, const QString& filePath, const QString& suffix);

    /// Whether \a path is \a folder itself or lies below it.
    static bool coversPath(const QString& folder, const QString& path);

public slots:
    void onRadarFileAdd(const QMap<QString, int>& typesByPath);
    void onRadarFileDelete(const QStringList& entries);
    void onRadarFileModify(const QStringList& entries);
    void onFileDeleteAction();

private:
    NarvBoxFileDetection();

    struct Deletion
    {
        int type = 0;
        int action = 0;
        QString path;
    };
    /// Null for an entry that is not one.
    static std::optional<Deletion> parseDeletion(const QString& entry);
    void applyDeletion(const Deletion& deletion);
    /// Applies at once the waiting deletions that would remove \a path, so that they do not take a newer file.
    void applyDeletionsCovering(const QString& path);
    DetectionFileInfo detectionOf(const QString& path, QPixmap* icon, bool* iconReady, bool cacheExeIcon) const;
    NarvBoxRadarFileInfo radarRecordOf(int type, const DetectionFileInfo& file, const QPixmap& icon,
                                       bool iconReady) const;
    /// Removes the record of that path from the tree; the lock is held.
    bool removeLocked(int type, const QString& path);

    QMap<int, FileList> m_tree;
    /// The paths of each source's list.
    QHash<int, QSet<QString>> m_paths;
    mutable QMutex m_lock;
    quint64 m_changes = 0;
    QList<Deletion> m_pendingDeletions;
    QTimer m_deleteTimer;
};
