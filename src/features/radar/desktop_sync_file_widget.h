#pragma once

#include "features/radar/radar_scan_tasks.h"
#include "features/radar/refresh_model.h"

#include <QPersistentModelIndex>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <memory>

class NarvBoxFileRadarMenu;
class QStackedLayout;
class RadarFileListViewModel;
class RadarFileListview;

/// The desktop's files in the desktop-sync window: a list of its own, filled by scans of the desktop off the GUI
/// thread, whose rows open, reveal, share or move their file to the trash. Each widget acts only on its own rows.
class DesktopSyncFileWidget : public QWidget
{
    Q_OBJECT

public:
    explicit DesktopSyncFileWidget(QWidget* parent = nullptr);
    ~DesktopSyncFileWidget() override;

    RadarFileListview* listView() const { return m_view; }
    RadarFileListViewModel* fileModel() const { return m_model.get(); }
    /// The rows' sum of sizes in bytes.
    qulonglong totalSize() const;

    /// Lists the desktop again, from nothing, and makes this widget's list the one that the desktop's news reaches.
    void startDesktopScan();
    /// How many scans this widget has taken in.
    int installedScans() const { return m_installedScans; }
    /// Fills the list with the desktop's known files: those of the last scan as they were made ready with it, unless
    /// the known files have changed since.
    void showKnownFiles();

    /// The delete box's rich text for a file of that name.
    static QString deleteBoxText(const QString& fileName);

signals:
    void sigGetDesktopInfoFinished();

public slots:
    void onFileItemDoubleClicked(int sourceType, const QModelIndex& index);
    void onCustomContextMenuRequested(const QPoint& point);
    void onMenuOpenFileAction(const QPersistentModelIndex& index);
    void onMenuOpenFilePathAction(const QPersistentModelIndex& index);
    void onMenuDeleteFileAction(const QPersistentModelIndex& index);
    void onShareFileAction(const QPersistentModelIndex& index);
    void onShareFile(const QPersistentModelIndex& index);
    void onSigGetDirFiles(int type, const QList<DetectionFileInfo>& files);
    void onSortRadarFileListView(int type);
    void onRequestRadarBlackListMessage();
    void onRadarSettingChange(int type, bool on);
    void onDelayGetFileIcon();
    void onGetIndexIcon(int type, const QModelIndexList& indexes);

protected:
    /// Delete asks to move the current row's file to the trash, as the menu's Delete file does.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// A scan of the desktop, with what its list needs made ready off the GUI thread.
    struct ScannedFiles
    {
        int type = 0;
        QList<DetectionFileInfo> files;
        /// None when they were not gathered.
        QSet<QString> paths;
        RefreshModel::RadarRows rows;
    };

    void installScan(ScannedFiles scan);
    void initUi();
    void initListView();
    void startGetDirFilesTask(int type, const KRadarScanTask::BlackList& blackList);
    /// The usage-event fields that describe the file of \a index (of the file model).
    QHash<QString, QString> fileFields(const QModelIndex& index) const;
    void share(const QModelIndex& index);
    /// Makes this widget's model the desktop's, as long as it lives.
    void registerModel();

    std::unique_ptr<RadarFileListViewModel> m_model;
    RadarFileListview* m_view = nullptr;
    NarvBoxFileRadarMenu* m_menu = nullptr;
    QStackedLayout* m_stack = nullptr;
    bool m_blackListRequested = false;
    /// Only the newest scan's result is taken in.
    int m_scanNumber = 0;
    int m_installedScans = 0;
    RefreshModel::RadarRows m_scannedRows;
    quint64 m_scannedAt = 0;
};
