#pragma once

#include "schema/results_types.h"

#include <QJsonObject>
#include <QMap>
#include <QObject>

#include <memory>

class KHistoryFileStateMatchTask;

/// Follows the one history operation that runs: picks the service's file states that concern it out of the pushed
/// messages, turns each into a state text with the operation's progress for the page, and says when it has ended.
class KHistoryFileStateMonitor : public QObject
{
    Q_OBJECT

public:
    /// The service's numbering of the states of a transfer and of a history operation. The key names reach the page.
    enum KFileState {
        FileState_unknown = 0,
        FileState_copyToNetDiscCacheing = 1,
        FileState_copyToNetDiscCacheOk = 2,
        FileState_copyToNetDiscCacheFail = 3,
        FileState_uploadWaiting = 100,
        FileState_uploadCopying = 101,
        FileState_uploadCopyOk = 102,
        FileState_uploadCopyFail = 103,
        FileState_uploading = 104,
        FileState_uploadPause = 105,
        FileState_uploadOk = 106,
        FileState_uploadFail = 107,
        FileState_downloaWaiting = 200,
        FileState_downloading = 201,
        FileState_downloadPause = 202,
        FileState_downloadOk = 203,
        FileState_downloadFail = 204,
        FileState_downloadOkCopying = 205,
        FileState_downloadOkCopyOk = 206,
        FileState_downloadOkCopyFail = 207,
        FileState_historyCloudRevocering = 300,
        FileState_historyCloudRevocerOk = 301,
        FileState_historyCloudRevocerFail = 302,
        FileState_historyCheckOccupy = 303,
        FileState_historySaveFile = 304,
        FileState_historyCloseFile = 305,
        FileState_historyOpenFile = 306,
        FileState_historyCloseFileFail = 307,
    };
    Q_ENUM(KFileState)

    /// The key of \a state; empty for a number without one.
    static QString stateName(int state);

    explicit KHistoryFileStateMonitor(QObject* parent);
    ~KHistoryFileStateMonitor() override;

    // Each replaces the task that runs, without cancelling it and without an end. False when an id is empty.
    bool startRecoverTask(const QString& fileId, const QString& historyId);
    bool startSaveAsTask(const QString& fileId, const QString& historyId);
    bool startUploadNewFileTask(const QString& fileId);
    void stopTask();
    bool hasTask() const { return m_task != nullptr; }
    /// False without a task; otherwise the task asks the service to stop its transfer.
    bool cancelTask();
    void setSaveAsToCloud();

signals:
    /// 0 for success, -1 for failure.
    void sigFileMonitorEnd(int code);
    void sigFileStateChanged(const QString& json);
    void sigFileTaskCancelFinsiehd(bool ok);
    void sigCheckUploadLimitBubbleVisible(const QString& filePath);
    void sigCloseDlg();

public slots:
    void onFileTaskCancelFinsiehd(bool ok);
    void onNotifyActionsMapForReadMessage(const QMap<QString, QString>& message);

private:
    void start(std::unique_ptr<KHistoryFileStateMatchTask> task);

    std::unique_ptr<KHistoryFileStateMatchTask> m_task;
};

/// What one kind of history operation makes of the service's messages. The band maps the progress of the step that
/// runs onto the whole operation.
class KHistoryFileStateMatchTask : public QObject
{
    Q_OBJECT

public:
    struct Outcome
    {
        bool finished = false;
        bool success = false;
        int progress = 0;
    };

    virtual bool isMatchedMessageType(const QString& type) const;
    /// False for a state item that is not this operation's.
    virtual bool matchFileState(const QJsonObject& item, Outcome& outcome) = 0;
    /// For a message of another type than a file state.
    virtual bool matchMessage(const QString& type, const QMap<QString, QString>& message, Outcome& outcome,
                              QJsonObject& output);
    /// True when the request went out.
    virtual bool cancel();

    void setTransferTaskId(const QString& id) { m_transferTaskId = id; }

signals:
    void sigCancelTaskResult(bool ok);
    void sigCheckUploadLimitBubbleVisible(const QString& filePath);

protected:
    void setBand(int low, int high);
    int low() const { return m_bandLow; }
    /// The step's own percentage \a step in the whole.
    int progressOf(const QJsonObject& item) const;
    static bool same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

private:
    void onHistoryCancelTransferFinished(bool ok, const QString& callId, const DrelIpcResult& result);

    QString m_transferTaskId;
    int m_bandHigh = 100;
    int m_bandLow = 0;
};

class KHistoryFileStateMatchTask_Recover : public KHistoryFileStateMatchTask
{
public:
    KHistoryFileStateMatchTask_Recover(const QString& fileId, const QString& historyId);
    bool matchFileState(const QJsonObject& item, Outcome& outcome) override;

private:
    const QString m_fileId;
    const QString m_historyId;
    bool m_fileClosed = false;
    bool m_uploadStarted = false;
};

class KHistoryFileStateMatchTask_SaveAs : public KHistoryFileStateMatchTask
{
public:
    KHistoryFileStateMatchTask_SaveAs(const QString& fileId, const QString& historyId);
    bool isMatchedMessageType(const QString& type) const override;
    bool matchFileState(const QJsonObject& item, Outcome& outcome) override;
    bool matchMessage(const QString& type, const QMap<QString, QString>& message, Outcome& outcome,
                      QJsonObject& output) override;
    void setToCloud() { m_toCloud = true; }

private:
    bool matchUpload(int state, const QJsonObject& item, Outcome& outcome);
    bool matchDownload(int state, const QJsonObject& item, Outcome& outcome);

    const QString m_fileId;
    const QString m_historyId;
    bool m_toCloud = false;
    bool m_uploadPhase = false;
    QString m_saveAsFilePath;
};

class KHistoryFileStateMatchTask_UploadNewFile : public KHistoryFileStateMatchTask
{
public:
    explicit KHistoryFileStateMatchTask_UploadNewFile(const QString& fileId);
    bool matchFileState(const QJsonObject& item, Outcome& outcome) override;

private:
    const QString m_fileId;
    bool m_fileClosed = false;
    bool m_cacheUpload = true;
    bool m_saving = false;
};
