#pragma once

#include "features/conflict/cloud_file_operation.h"
#include "platform/ui/widgets/delay_init.h"

#include <QDialog>
#include <QPointer>

#include <optional>
#include <utility>

class NarvBoxFlatButton;
class QLabel;

/// A thin line that fills from the left as a value goes from 0 to 100.
class KProcessLineWidget : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    void setValue(int value);
    int value() const { return m_value; }
    void setColors(const QColor& fill, const QColor& track);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_value = -1;
    QColor m_fill{"#5087E5"};
    QColor m_track{"#F0F0F0"};
};

/// Runs the steps that settle a conflict one after another, with one progress line over them all; on a failure it
/// offers to retry the whole plan or to cancel. Accepted once every step has succeeded.
class KConflictProcessDlg : public KLiteUiDelayInit<QDialog>
{
    Q_OBJECT

public:
    enum Step {
        Step_Download = 1,
        Step_Backup = 2,
        Step_Upload = 3,
        Step_RefreshCache = 4,
        Step_CacheInfo = 5,
        /// The dialog shows the error view.
        Step_Error = 6,
        Step_Done = 7,
        /// The downloaded cloud version takes the local file's place (the download's task).
        Step_Deploy = 8,
    };
    enum BackupMode { Backup_None = 0, Backup_Local = 1, Backup_Downloaded = 2 };

    KConflictProcessDlg(QWidget* parent, bool isLocalStore, const QString& fileType);

    // Set by the owner before exec().
    QList<int> plan;
    KNarvBoxCloudFileOperation::DownloadParam downloadParam;
    KNarvBoxCloudFileOperation::UploadParam uploadParam;
    KNarvBoxCloudFileOperation::UpdateCacheParam refreshParam;
    KNarvBoxCloudFileOperation::CloudFileKey cacheInfoKey;
    int backupMode = Backup_None;
    QString backupSourcePath;
    /// A retry keeps the backup that an earlier try made while it holds what the source holds, and else backs up under
    /// a fresh name; this is where the last backup went.
    QString backupTargetPath;
    /// The local file that the deployment replaces.
    QString deployPath;
    /// Where the deployment keeps the file that it replaces, when it backs it up itself: a new name in the cache's
    /// folder of backups, on the local file's disk.
    QString deployBackupPath;
    /// The backup that this dialog made, if any.
    QString madeBackup() const { return m_madeBackup; }

    // Read by the owner after exec().
    bool reportFailure() const { return m_reportFailure; }
    QString failureType() const { return m_failureType; }
    QString cacheTaskId() const { return m_cacheTaskId; }
    int currentStep() const { return m_currentStep; }
    int progressValue() const;
    QString tipText() const;
    bool isShowingError() const { return m_currentStep == Step_Error; }
    KNarvBoxCloudFileOperation::NarvboxCloudFileOperation* fileOperation() const { return m_operation; }

    /// The band of the progress line that a step of the plan fills.
    static std::pair<int, int> progressBand(const QList<int>& plan, int step);
    /// The cloud version's path in the cache, or empty when the task id or the name could lead elsewhere.
    static QString downloadedPath(const QString& cacheRoot, const QString& taskId, const QString& name);

public slots:
    void onCloseBtnClicked();
    void onCancelUpdateBtnClicked();
    void onRetryUpdateClicked();
    void onCancelBtnClicked();

private slots:
    void onDownloadFileFromCloudProgress(bool ok, const narv::drel::CloudItem& item);
    void onUploadFileFromCloudProgress(bool ok, const narv::drel::CloudItem& item);
    void onUpdateCloudItemByCacheTaskResult(bool ok);
    void onGetCloudItemCacheInfoResult(bool ok, const narv::drel::CloudItem& item);
    void onAsynMoveFileResult(bool ok, const QString& source, const QString& target, int errorType,
                              const QString& errorString);
    void onDeployFileCacheResult(bool ok, const QString& reason, const QString& backup);
    void onAcceptClose();
    void retryCancelDownloadTask();
    /// The heading of the page and the window's title, which say what it works on.
    void setHeading(const QString& text);

protected:
    void delayInit() override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void startPlan();
    void runNextStep();
    void startDownload();
    /// Begins the download that follows the backup beside it, so that the disk writes both at once.
    void downloadAhead();
    /// Cancels a download that may be running; false while its task id is still to come, and cancelling goes on.
    bool cancelDownload();
    void finishStep();
    void setBandProgress(int step, int progress);
    void showErrorView(bool error, const QString& message = {});
    void cancelAndClose();
    void postShowEvent();
    void postClickEvent(const QString& click);
    QString eventType() const;
    bool isCurrent(int step) const { return !m_closing && m_currentStep == step; }

    QPointer<KNarvBoxCloudFileOperation::NarvboxCloudFileOperation> m_operation;
    const bool m_isLocalStore;
    const QString m_fileType;
    QLabel* m_title = nullptr;
    QWidget* m_errorRow = nullptr;
    QLabel* m_tip = nullptr;
    KProcessLineWidget* m_line = nullptr;
    QWidget* m_progressArea = nullptr;
    QWidget* m_buttonArea = nullptr;
    NarvBoxFlatButton* m_retry = nullptr;
    QString m_cacheTaskId;
    QString m_downloadedFilePath;
    QString m_madeBackup;
    /// A download begun beside the backup: what it told comes in, and waits here until its own step.
    bool m_downloadAhead = false;
    std::optional<std::pair<bool, narv::drel::CloudItem>> m_aheadNews;
    bool m_closing = false;
    QList<int> m_pending;
    int m_currentStep = 0;
    int m_cancelRetriesLeft = 0;
    bool m_reportFailure = false;
    QString m_failureType;
    std::optional<QPoint> m_dragOffset;
};
