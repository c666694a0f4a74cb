#pragma once

#include "features/radar/backup_guide.h"
#include "features/radar/radar_dir_scanner.h"
#include "web/hosts/web_view_base.h"
#include "web/js/web_view_js_obj_base.h"

#include <QMap>
#include <QSet>

class FileradarJsObj20;
class PageCall;
struct DrelIpcResult;

/// The file radar's web page, and its native side: it keeps a list of received files for each source (QQ, WeChat,
/// downloads, desktop, documents), scans their folders in the background, follows the files that the service reports,
/// answers the page's questions about folders and files, moves a source's folder, and switches its backup. It tells
/// the page what changed through named events.
class FileRadar20 : public NarvBoxWebViewBase
{
    Q_OBJECT

public:
    using FileList = KRadarDirScanner::FileList;

    explicit FileRadar20(QWidget* parent = nullptr);
    ~FileRadar20() override;

    // What the radar window asks for, before each load of the page.
    void setSource(const QString& source) { m_source = source; }
    void setShowSetting(bool show) { m_showSetting = show; }
    void setPage(const QString& page) { m_page = page; }
    /// The backup guide may show on every page but the folder change.
    void applyPage(const QString& page);
    FileBackupGuide20& backupGuide() { return m_backupGuide; }

    QString pageUrlKey() const override { return QStringLiteral("radarUrl"); }
    /// \a param: the source, in decimal.
    QString pagePath(const QString& param) const override;
    void setupWebView() override;

    /// A copy of the source's list; none for a source that the page does not keep.
    FileList listForSource(int source) const { return m_lists.value(source); }
    /// Whether one of the lists holds the file at \a path, as the page was given it.
    bool listsFile(const QString& path) const;
    /// Lists the source's folders again, off this thread; the page hears "refresh" once the new list is in.
    void startScan(int source);
    /// Whether the source's list waits for a scan that would change it: its first, or one of a folder that changed.
    bool isScanPending(int source) const
    {
        return m_scanGenerations.value(source) != m_installedGenerations.value(source);
    }
    /// How many scans have been installed in all, for those that wait for one.
    int installedScans() const { return m_installedScans; }

    // The page's questions. Ids that the page does not serve answer empty, false or 0.
    QString getDirRoot(int dirType) const;
    QString getDefaultDir(int dirType) const;
    bool isSupportDirModify(int dirType) const;
    QString getCloudDiskPath() const;
    /// Any other id than 2, 3, 4 and 6 reads QQ's list, as the page has always done. The source's first question
    /// starts a scan of a list that none has filled yet.
    FileList getFileList(int dirType, int offset, int count);
    /// With \a bySuffix, only the documents and pictures that a backup counts.
    int getFolderFileCount(int dirType, bool bySuffix) const;
    qint64 getFolderFileSize(int dirType, bool bySuffix) const;

    // The page's folder change: the person picks a folder, the service checks it, then watches it.
    void selectDir(const PageCall& call);
    void confirmDirModify(const PageCall& call);

    /// Sends an event to the page; dropped while there is no page.
    void raisePageEvent(const QString& name, const QJsonObject& data = {}) const;

signals:
    void sigClose();

public slots:
    void onRadarFileAdd(const QMap<QString, int>& typesByPath);
    void onRadarFileDelete(const QStringList& entries);
    void onRadarFileModify(const QStringList& entries);
    void onCloseDlg() { emit sigClose(); }
    void onSyncDir(int dirType, bool on);
    void onOpenCloudDisk(int dirType);
    void openVirtualCloudDisk();
    void onUserVipInfoChanged(const QMap<QString, QString>& info);
    void onUpdateCloudSpaceSize();
    void onCloudStorageUpdate(quint64 used, quint64 total);
    void onUpgradeVip(const QString& csource, const QString& payconfig, const QString& position,
                      const QString& component = {});
    void onBackupResultUpdated(const QString& backupType, int succeed, int failed, qint64 succeedFileSize,
                               uint lastFailTime);
    void onBackupResultUpdated(int dirType, int succeed, int failed, qint64 succeedFileSize, uint lastFailTime);
    void onUpdateOverSize();
    void onUpdateFolderInfo(int dirType);
    void onEnableBackup(int dirType);
    /// The backup guide decides whether the tab's source needs it.
    void onTabChange(int dirType);

protected:
    NarvBoxWebViewJsObjBase* createJsObject(KxWebViewContainer* container) override;

private:
    void installScan(int source, int generation, FileList files, QSet<QString> paths);
    /// Puts the record where its date belongs: a list stays newest first without sorting it again.
    void insertSorted(int source, const NarvBoxRadarFileInfo& record);
    void removeFiles(int source, const QSet<QString>& paths);
    void updateFile(int source, const NarvBoxRadarFileInfo& record);
    void notifyFileChange(const QString& fnType, const FileList& records) const;
    void notifyRefresh(int source) const;
    void notifyRefreshFileList(int source) const;
    void requestBackupResult(int dirType) const;
    void reportBackupSwitchEvent(int dirType, bool on) const;
    void onGetUserPrivilegeData(bool ok, const DrelIpcResult& result);

    KRadarDirScanner m_scanner;
    QMap<int, FileList> m_lists;
    /// The paths of each list, for the changes to find their files without a pass over it.
    QMap<int, QSet<QString>> m_listed;
    /// The newest scan of each source, whose list alone is installed.
    QMap<int, int> m_scanGenerations;
    QMap<int, int> m_installedGenerations;
    int m_installedScans = 0;
    QString m_source;
    bool m_showSetting = false;
    QString m_page;
    FileBackupGuide20 m_backupGuide;
};
