#pragma once

#include "core/helpers/radar_folders.h"
#include "routers/radar_file_info.h"

#include <QHash>
#include <QMap>
#include <QObject>
#include <QSet>

/// The hub of the file radar and of desktop sync: it turns the service's messages about them into signals, keeps their
/// switches and the state that their windows share, and sends their commands. A type is a RadarType.
class NarvBoxRadarRouter : public QObject
{
    Q_OBJECT

    using Type = narvbox::NarvBoxHelper::RadarType;

public:
    using FileList = QList<NarvBoxRadarFileInfo>;

    static NarvBoxRadarRouter* instance();

    bool isQQRadarSwitchOn() const;
    bool isWechatRadarSwitchOn() const;
    bool isWebDownloadRadarSwitchOn() const;
    bool isNewDesktopRadarSwitchOn() const;
    bool isIgnoreNewDesktopFile() const;
    bool isRadarIgnored(const QString& key) const;
    /// Stores the switch and tells the service. The type's backup, if the user has one, follows the switch.
    void setRadarSwitch(int type, bool on);

    // Commands for the service.
    void openRadarSwitch(int type);
    void closeRadarSwitch(int type);
    void switchBackupStatus(const QString& backupType, bool on);
    /// Answered by sigGetBackupResultFinished().
    void getBackupResult(const QString& relativePath, const QString& backupType);

    /// 0 for none.
    int selectedGenre() const { return m_selectedGenre; }
    /// With \a force, selecting the present genre again counts as a new visit.
    void setSelectedGenre(int genre, bool force);
    void reselectGenre();
    QDateTime genreLastVisit(int genre) const { return m_genreLastVisit.value(genre); }

    /// The page that the command line asked for, and from where.
    QString page() const { return m_page; }
    void setPage(const QString& page) { m_page = page; }
    QString from() const { return m_from; }
    void setFrom(const QString& from) { m_from = from; }

    void cacheItemIcon(const QString& key, const QPixmap& icon) { m_itemIcons.insert(key, icon); }
    bool findItemIcon(const QString& key, QPixmap& icon) const;
    QPixmap exeFileIcon();

    /// The paths that the radar leaves out, by type.
    const QMap<int, QStringList>& radarBlackList() const { return m_blackList; }

    // Each is false, and leaves \a files alone, when the router holds none of that source.
    bool getQQRadarFiles(FileList& files) const { return getFiles(Type::TencentRadar, files); }
    bool getWechatRadarFiles(FileList& files) const { return getFiles(Type::WechatRadar, files); }
    bool getWebDownloadRadarFiles(FileList& files) const { return getFiles(Type::WebDownloadRadar, files); }
    bool getDesktopRadarFiles(FileList& files) const { return getFiles(Type::DesktopRadar, files); }

    bool isNewFileFlagEnabled() const { return m_newFileFlagEnabled; }
    bool isNewQQFile(const QString& path) const { return m_newFiles[Type::TencentRadar].contains(path); }
    bool isNewWechatFile(const QString& path) const { return m_newFiles[Type::WechatRadar].contains(path); }
    bool isNewWebDownloadFile(const QString& path) const { return m_newFiles[Type::WebDownloadRadar].contains(path); }
    bool isNewDesktopFile(const QString& path) const { return m_newFiles[Type::DesktopRadar].contains(path); }

    void notifyDefaultBackupSource() { emit sigNotifyBackupSource(false); }
    void initShowFileListFlag(int type) { emit sigInitShowFileListFlag(type); }
    void radarFileListInit(int type) { emit sigRadarFileListInit(type); }
    void fileListScrollToTop() { emit sigFileListScrollToTop(); }
    void setFileListCurentWidget(int index) { emit sigSetFileListCurentWidget(index); }
    void radarTabUnreadInfo(quint64 count, quint64 point) { emit sigRadarTabUnreadInfo(count, point); }
    void showDesktopFileList() { emit sigShowDesktopFileList(); }
    void showDesktopFileLoadingGuide() { emit sigShowDesktopFileLoadingGuide(); }
    void showDesktopSyncFiles() { emit sigShowDesktopSyncFiles(); }
    void showFileList(int type) { emit sigShowFileList(type); }
    void showRadarFileEmptyGuide(int type) { emit sigShowRadarFileEmptyGuide(type); }
    void showRadarFileSwitchGuide(int type) { emit sigShowRadarFileSwitchGuide(type); }
    void showRadarGenerFiles() { emit sigShowRadarGenerFiles(); }
    void sortRadarFileListView(int type) { emit sigSortRadarFileListView(type); }
    void desktopFileListInited() { emit sigDesktopFileListInited(); }

public slots:
    /// The person turned a radar on from the guide that stands in for its list.
    void onOpenRadarSwitch(int type);

signals:
    void sigRadarFileAdd(const QMap<QString, int>& typesByPath);
    void sigRadarFileDelete(const QStringList& paths);
    void sigRadarFileModify(const QStringList& files);
    void sigRequestRadarBlackListMessage();
    // These three come from the event loop, after the service's message has been handled.
    void sigGetBackupResultFinished(const QString& backupType, int succeed, int failed, qint64 succeedFileSize,
                                    uint lastFailTime);
    void sigNotifyDesktopSyncStateChanged(int state, int count);
    void sigNotifyDesktopSyncStateChangedByMaual();

    void sigRadarSettingChange(int type, bool on);
    void sigBackupStatusChanged(bool on, int type);
    void sigGenreItemSelected(int genre);
    void sigUpdateRadarTabUnreadPoint();
    void sigSelectGenreId(int genre);

    void sigNotifyBackupSource(bool source);
    void sigInitShowFileListFlag(int type);
    void sigRadarFileListInit(int type);
    void sigFileListScrollToTop();
    void sigSetFileListCurentWidget(int index);
    void sigRadarTabUnreadInfo(quint64 count, quint64 point);
    void sigShowDesktopFileList();
    void sigShowDesktopFileLoadingGuide();
    void sigShowDesktopSyncFiles();
    void sigShowFileList(int type);
    void sigShowRadarFileEmptyGuide(int type);
    void sigShowRadarFileSwitchGuide(int type);
    void sigShowRadarGenerFiles();
    void sigSortRadarFileListView(int type);
    void sigDesktopFileListInited();

    // The router never emits these: a window that has the news connects a signal of its own to them.
    void sigUnreadFileMsgArrived();
    void sigUpateNewFileFlag(int type);
    void sigShowRadarFileLoadingGuide();
    void sigGetVisibleItemIcon(int type);

private:
    using Parameters = QMap<QString, QString>;

    NarvBoxRadarRouter();

    bool getFiles(int type, FileList& files) const;

    void onReadMsgListArrived(const QMap<QString, QString>& message);
    void handleFileAdd(const Parameters& files);
    void handleFileDelete(const Parameters& files);
    void handleFileModify(const Parameters& files);
    void handleBlackList(const Parameters& paths);
    void handleBackupResult(const Parameters& result);
    void handleDesktopSyncState(const Parameters& sync);
    void handleManualDesktopSyncChange(const Parameters&);

    int m_selectedGenre = 0;
    QMap<int, QDateTime> m_genreLastVisit;
    QString m_page;
    QString m_from;
    QHash<QString, QPixmap> m_itemIcons;
    QPixmap m_exeFileIcon;
    QMap<int, QStringList> m_blackList;
    QMap<int, FileList> m_files;
    QMap<int, QSet<QString>> m_newFiles;
    bool m_newFileFlagEnabled = false;
};
