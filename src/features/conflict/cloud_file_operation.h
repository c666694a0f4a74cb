#pragma once

#include "core/request.h"

#include <QObject>
#include <QTimer>

namespace KNarvBoxCloudFileOperation {

struct DownloadParam
{
    QString fileId;
    QString groupId;
    QString displayName;
    QString historyId;
    QString roamingId;
    bool isBackup = false;
    /// To downloadPath, rather than into the cache.
    bool noCache = false;
    QString downloadPath;
};

struct UploadParam
{
    QString filePath;
    QString source;
    QString taskId;
    bool force = true;
    bool roamingUpload = true;
    bool ignoreConflict = false;
};

struct UpdateCacheParam
{
    QString fileId;
    QString fileName;
    QString historyId;
    bool skipRoamingCache = true;
};

struct CloudFileKey
{
    QString fileId;
    QString groupId;
};

/// Copies a local file beside its target and names it there, never over a file that exists: on a worker thread. The
/// copy is bytes of its own, so that whatever writes the source later leaves it as it was.
struct MoveFileTask
{
    enum ErrorType { None = 0, SrcFileNotExist = 1, CopyFailed = 3 };

    struct Result
    {
        bool ok = false;
        int errorType = None;
        QString errorString;
        /// Where the copy lies.
        QString target;
    };

    /// An \a earlier copy that still holds what the source holds is the copy, and nothing is written.
    static Result run(const QString& source, const QString& target, const QString& earlier = {});
    static bool sameContents(const QString& path, const QString& other);
};

/// The requests that carry out a choice in a conflict: downloads, an upload, cache refreshes and a local copy, with
/// their progress as signals. It follows one download and one upload at a time. Every request that starts ends in one
/// signal, also when it cannot be sent.
class NarvboxCloudFileOperation : public QObject
{
    Q_OBJECT

public:
    explicit NarvboxCloudFileOperation(QObject* parent = nullptr);

    void downloadFileFromCloud(const DownloadParam& param);
    void downloadFileNoCache(const DownloadParam& param);
    void uploadFileToCloud(const UploadParam& param);
    void updateCloudItemByCacheTask(const UpdateCacheParam& param);
    void getCloudItemCacheInfo(const CloudFileKey& key);
    /// The result names where the copy lies: \a earlier when that is still the same as \a source.
    void asynMoveFile(const QString& source, const QString& target, const QString& earlier = {});
    /// False while no task id is known yet.
    bool cancelDownloadTask();
    void cancelTask(const QString& taskId);
    /// Cancels the current upload under the id that the service gave it. False when that id is still to come: the
    /// cancel goes out with it, and uploadCancelled() tells when.
    bool cancelUpload();
    void deleteFileCacheTask(const QString& taskId);
    /// Has the service put the version that the download task \a taskId fetched in the place of the local file at
    /// \a localPath, and, with a \a backup, keep the file that it replaces under that name, a new one in the cache's
    /// folder of backups.
    void deployFileCache(const QString& taskId, const QString& localPath, const QString& backup = {});

    static constexpr int kPollIntervalMs = 1000;
    static constexpr int kPollPatienceMs = 5000;
    /// How many answers in all may say that a transfer has ended while its file is not there yet.
    static constexpr int kMissingFilePatience = 5;

signals:
    void downloadStarted(bool ok, const narv::drel::CloudItem& item);
    void downloadFileFromCloudProgress(bool ok, const narv::drel::CloudItem& item);
    void uploadFileFromCloudProgress(bool ok, const narv::drel::CloudItem& item);
    void updateCloudItemByCacheTaskResult(bool ok);
    void getCloudItemCacheInfoResult(bool ok, const narv::drel::CloudItem& item);
    void asynMoveFileResult(bool ok, const QString& source, const QString& target, int errorType,
                            const QString& errorString);
    /// With the service's reason when it failed, and where the replaced file was kept when a backup was asked for:
    /// the backup's name, or where the service had to leave it.
    void deployFileCacheResult(bool ok, const QString& reason, const QString& backup);
    /// An upload that was cancelled before the service told its id is cancelled under that id, or never began.
    void uploadCancelled();

private slots:
    void onRecentFileDownloadStarted(bool ok, const QString& callId, const DownloadCloudFileResult& result);
    void onNoCacheDownloadStarted(bool ok, const QString& callId, const DownloadCloudFilesExResult& result);
    void onRecentFileuploadStarted(bool ok, const QString& callId, const UploadFileResult& result);
    void onUpdateCloudItemByCacheTaskFinished(bool ok, const QString& callId,
                                              const UpdateCloudItemByCacheTaskResult& result);
    void onGetCloudItemCacheInfoFinished(bool ok, const QString& callId, const GetCloudFileInfoResult& result);
    void onRecentFileStateChanged(const QVector<narv::drel::CloudItem>& items);
    void onServiceChanged();
    void onGetTaskState(bool ok, const QString& callId, const DrelIpcResult& result);
    void onGetNoCacheDownloadProgress();
    void onGetTaskStateTimeout();
    void onDeployFileCacheFinished(bool ok, const QString& callId, const DrelIpcResult& result);

private:
    KCloudSvrProxy* service() const;
    bool beginDownload(const DownloadParam& param);
    narv::drel::CloudItem downloadItem() const;
    void failDownload(narv::drel::FileState::type state = narv::drel::FileState::DownloadFailed);
    void finishDownload(bool ok, narv::drel::CloudItem item);
    void succeedDownload(narv::drel::CloudItem item);
    /// Tells the progress, and asks again a while later.
    void reportRunning(narv::drel::CloudItem item);
    void failUpload(const QString& taskId);

    QString m_downloadFileId;
    /// The current download is followed by asking for its state, rather than by what the service pushes.
    bool m_polling = false;
    QString m_taskId;
    QString m_downloadCallId;
    QString m_uploadTaskId;
    QString m_uploadCallId;
    /// The upload was cancelled before the service told its id.
    bool m_uploadCancelled = false;
    QString m_deployCallId;
    QString m_downloadPath;
    QString m_pollCallId;
    QTimer m_pollTimeout;
    /// Answers that said a transfer had ended while its file was not there, over the object's whole life.
    int m_missingFileCount = 0;
};

} // namespace KNarvBoxCloudFileOperation
