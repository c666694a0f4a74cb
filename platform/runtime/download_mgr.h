#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;

using TASKID = QString;

/// What to download, and how.
struct KDownloadParams
{
    QString url;
    /// The suite's kind of download and its priority; both change nothing here.
    int operation = 0;
    int priority = 0;
    /// How long the transfer may stay silent, in milliseconds.
    int timeoutMs = 10000;
    /// The most that is kept of a body; a longer one fails.
    qint64 maxBytes = 1 << 20;
};

/// One download of a small body into memory over HTTP or HTTPS. It reports once, on the thread that made it.
class KDownloadTask : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    TASKID id() const { return m_id; }
    /// The body, once onSuccess has come.
    QByteArray getData() const { return m_data; }

    /// Starts the download; a task runs once.
    void run();

signals:
    void onSuccess(const TASKID& id, const QString& url);
    void onFailed(const TASKID& id, const QString& error);

private:
    friend class KDownloadMgr;
    void onFinished();
    void onDataArrived();

    TASKID m_id;
    KDownloadParams m_params;
    QPointer<QNetworkAccessManager> m_network;
    QPointer<QNetworkReply> m_reply;
    QByteArray m_data;
    bool m_started = false;
};

/// Makes download tasks; the one of the process lives on the GUI thread.
class KDownloadMgr : public QObject
{
    Q_OBJECT

public:
    static KDownloadMgr* defaultInstance();

    /// A task for \a params, owned by \a parent; it starts with run().
    KDownloadTask* createTask(const KDownloadParams& params, QObject* parent = nullptr);

private:
    KDownloadMgr();

    QNetworkAccessManager* m_network;
    quint64 m_next = 0;
};
