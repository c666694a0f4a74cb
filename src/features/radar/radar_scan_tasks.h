#pragma once

#include "platform/os/mounts.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QObject>
#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>

/// One file that a scan of a radar source found.
struct DetectionFileInfo
{
    QString fileName;
    /// Lower case.
    QString suffix;
    qint64 fileSize = 0;
    QString filePath;
    QString extraText;
    QDateTime createTime;

    /// The same file when the paths are the same.
    bool operator==(const DetectionFileInfo& other) const { return filePath == other.filePath; }
};

Q_DECLARE_METATYPE(DetectionFileInfo)
Q_DECLARE_METATYPE(QList<DetectionFileInfo>)

/// The files that lie now in a radar source's folders, listed off the GUI thread: without unfinished downloads,
/// hidden files, files named by a digest, chat pictures, and the files that the person removed from the radar (the
/// black list, by source: lower-case MD5 digests of the lower-cased paths). A task's result comes once, on the thread
/// of the receiver that started it, while that lives.
///
/// The desktop task lists the desktop (and, where desktop sync is offered, the folders below it); the received-file
/// task lists any of the sources QQ, WeChat, downloads and desktop.
class KRadarScanTask
{
public:
    using BlackList = QMap<int, QStringList>;
    /// Takes the files over, so that it decides where a long list is let go of.
    using Done = std::function<void(int type, QList<DetectionFileInfo> files)>;

    /// A folder is listed a thousand entries at a time, with a pause after each thousand so that a large folder does
    /// not keep the disk to itself: a longer one for the first ten thousand.
    struct Pauses
    {
        std::chrono::milliseconds early{500};
        std::chrono::milliseconds late{100};
    };
    /// For tests, which do not wait the pauses out.
    static void setPauses(const Pauses& pauses);
    /// For tests, which cannot mount another machine's share: the mounts that the scans take for this process's, or
    /// with nothing, the process's own again.
    static void setMounts(std::optional<os::MountTable> table);

    /// The folders that the source's scan lists, in order.
    static QStringList folders(int type);
    /// Whether a file of that source is left out whatever the black list says.
    static bool isExcludedFile(int type, const QString& filePath, const QString& suffix, bool desktopTask);
    /// Lists \a folders as the source's scan does, without the black list.
    static QList<DetectionFileInfo> scanFolders(int type, const QStringList& folders, bool desktopTask);
    static void removeBlackListedFiles(int type, const BlackList& blackList, QList<DetectionFileInfo>& files);

protected:
    KRadarScanTask(int type, BlackList blackList, bool desktopTask);
    /// Runs the task in the background and gives its result to \a done on \a receiver's thread.
    void start(QObject* receiver, Done done) const;

private:
    const int m_type;
    const BlackList m_blackList;
    const bool m_desktopTask;
};

/// Lists the desktop. Other sources give no files.
class KGetDesktopFileListTask : public KRadarScanTask
{
public:
    KGetDesktopFileListTask(int type, const BlackList& blackList)
        : KRadarScanTask(type, blackList, true)
    {
    }
    using KRadarScanTask::start;
};

/// Lists any of the four received-file sources.
class KRadarGetFileListTask : public KRadarScanTask
{
public:
    KRadarGetFileListTask(int type, const BlackList& blackList)
        : KRadarScanTask(type, blackList, false)
    {
    }
    using KRadarScanTask::start;
};
