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

/// Copies a local file beside its target and renames it there, never over a file that exists: on a worker thread.
struct MoveFileTask
{
    enum ErrorType { None = 0, SrcFileNotExist = 1, CopyFailed = 3 };
    /// A source that is only ever replaced by a rename, never written where it lies, may keep its bytes for the target
    /// too: the target is then the same file under a second name, and nothing is copied. Where the file systems or the
    /// file do not allow that, it is copied all the same.
    enum class Keeping { Copy, MayShare };

    struct Result
    {
        bool ok = false;
        int errorType = None;
        QString errorString;
    };

    static Result run(const QString& source, const QString& target, Keeping keeping = Keeping::Copy);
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
    void asynMoveFile(const QString& source, const QString& target,
                      MoveFileTask::Keeping keeping = MoveFileTask::Keeping::Copy);
    /// False while no task id is known yet.
    bool cancelDownloadTask();
    void cancelTask(const QString& taskId);
    void deleteFileCacheTask(const QString& taskId);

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
    QString m_downloadPath;
    QString m_pollCallId;
    QTimer m_pollTimeout;
    /// Answers that said a transfer had ended while its file was not there, over the object's whole life.
    int m_missingFileCount = 0;
};

} // namespace KNarvBoxCloudFileOperation
