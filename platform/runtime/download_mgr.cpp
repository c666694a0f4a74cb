#include "platform/runtime/download_mgr.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

KDownloadMgr* KDownloadMgr::defaultInstance()
{
    if (!QCoreApplication::instance())
        return nullptr;
    // Lives until the process ends, as its tasks may.
    static KDownloadMgr* const manager = new KDownloadMgr;
    return manager;
}

KDownloadMgr::KDownloadMgr()
    : m_network(new QNetworkAccessManager(this))
{
}

KDownloadTask* KDownloadMgr::createTask(const KDownloadParams& params, QObject* parent)
{
    auto* task = new KDownloadTask(parent);
    task->m_id = QString::number(++m_next);
    task->m_params = params;
    task->m_network = m_network;
    return task;
}

void KDownloadTask::run()
{
    if (m_started)
        return;
    m_started = true;
    const QUrl url(m_params.url);
    const QString scheme = url.scheme();
    if (!m_network || !url.isValid() || url.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        // Reported from the event loop, as a download that fails would be.
        QTimer::singleShot(0, this, [this] { emit onFailed(m_id, tr("The address cannot be downloaded.")); });
        return;
    }
    QNetworkRequest request(url);
    request.setTransferTimeout(m_params.timeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    m_reply = m_network->get(request);
    m_reply->setParent(this);
    connect(m_reply, &QNetworkReply::readyRead, this, &KDownloadTask::onDataArrived);
    connect(m_reply, &QNetworkReply::finished, this, &KDownloadTask::onFinished);
}

void KDownloadTask::onDataArrived()
{
    if (!m_reply)
        return;
    m_data += m_reply->readAll();
    if (m_data.size() > m_params.maxBytes)
        m_reply->abort();
}

void KDownloadTask::onFinished()
{
    if (!m_reply)
        return;
    m_reply->deleteLater();
    m_data += m_reply->readAll();
    if (m_reply->error() != QNetworkReply::NoError || m_data.size() > m_params.maxBytes) {
        m_data.clear();
        emit onFailed(m_id, m_reply->errorString());
        return;
    }
    emit onSuccess(m_id, m_params.url);
}
