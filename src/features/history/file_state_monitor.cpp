#include "features/history/file_state_monitor.h"

#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "core/request.h"
#include "platform/cloud/events.h"

#include <QJsonDocument>
#include <QMetaEnum>

using State = KHistoryFileStateMonitor::KFileState;

namespace {

const QString kFileStateMessage = QStringLiteral("notifyFileStateChanged");
const QString kSaveAsCloudMessage = QStringLiteral("historyVersionSaveAsCloud");

/// As a QVariant reads a text: empty, "0" and "false" in any case are false.
bool textFlag(const QString& text)
{
    return QVariant(text).toBool();
}

QJsonObject jsonObjectOf(const QByteArray& text)
{
    return QJsonDocument::fromJson(text).object();
}

} // namespace

QString KHistoryFileStateMonitor::stateName(int state)
{
    return QString::fromLatin1(QMetaEnum::fromType<KFileState>().valueToKey(state));
}

KHistoryFileStateMonitor::KHistoryFileStateMonitor(QObject* parent)
    : QObject(parent)
{
    if (const KCloudSvrProxy* service = narvbox::processCloudSvr()) {
        connect(service->drelEventObject(), &KDrelEventObject::signal_notifyActionsMapForReadMessage, this,
                &KHistoryFileStateMonitor::onNotifyActionsMapForReadMessage);
    }
}

KHistoryFileStateMonitor::~KHistoryFileStateMonitor() = default;

bool KHistoryFileStateMonitor::startRecoverTask(const QString& fileId, const QString& historyId)
{
    if (fileId.isEmpty() || historyId.isEmpty())
        return false;
    start(std::make_unique<KHistoryFileStateMatchTask_Recover>(fileId, historyId));
    return true;
}

bool KHistoryFileStateMonitor::startSaveAsTask(const QString& fileId, const QString& historyId)
{
    if (fileId.isEmpty() || historyId.isEmpty())
        return false;
    start(std::make_unique<KHistoryFileStateMatchTask_SaveAs>(fileId, historyId));
    return true;
}

bool KHistoryFileStateMonitor::startUploadNewFileTask(const QString& fileId)
{
    if (fileId.isEmpty())
        return false;
    start(std::make_unique<KHistoryFileStateMatchTask_UploadNewFile>(fileId));
    return true;
}

void KHistoryFileStateMonitor::start(std::unique_ptr<KHistoryFileStateMatchTask> task)
{
    connect(task.get(), &KHistoryFileStateMatchTask::sigCancelTaskResult, this,
            &KHistoryFileStateMonitor::onFileTaskCancelFinsiehd);
    connect(task.get(), &KHistoryFileStateMatchTask::sigCheckUploadLimitBubbleVisible, this,
            &KHistoryFileStateMonitor::sigCheckUploadLimitBubbleVisible);
    m_task = std::move(task);
}

void KHistoryFileStateMonitor::stopTask()
{
    m_task.reset();
}

bool KHistoryFileStateMonitor::cancelTask()
{
    return m_task && m_task->cancel();
}

void KHistoryFileStateMonitor::setSaveAsToCloud()
{
    if (auto* saveAs = dynamic_cast<KHistoryFileStateMatchTask_SaveAs*>(m_task.get()))
        saveAs->setToCloud();
}

void KHistoryFileStateMonitor::onFileTaskCancelFinsiehd(bool ok)
{
    emit sigFileTaskCancelFinsiehd(ok);
    if (ok)
        m_task.reset();
}

void KHistoryFileStateMonitor::onNotifyActionsMapForReadMessage(const QMap<QString, QString>& message)
{
    if (!m_task || !message.contains("type"))
        return;
    const QString type = message.value("type");
    if (!m_task->isMatchedMessageType(type))
        return;

    KHistoryFileStateMatchTask::Outcome outcome;
    if (type.compare(kFileStateMessage, Qt::CaseInsensitive) == 0) {
        const QByteArray data = QByteArray::fromBase64(message.value("data").toUtf8());
        const QJsonObject item = jsonObjectOf(data).value("fileStateItemInfo").toObject();
        if (item.isEmpty() || !m_task->matchFileState(item, outcome))
            return;
        m_task->setTransferTaskId(item.value("transferTaskId").toString());
        const QJsonObject output{{"state", stateName(item.value("fileState").toInt())},
                                 {"totalProgress", outcome.progress},
                                 {"fileStateItemInfo", item}};
        emit sigFileStateChanged(QString::fromUtf8(QJsonDocument(output).toJson(QJsonDocument::Compact)));
    } else {
        QJsonObject output;
        if (!m_task->matchMessage(type, message, outcome, output))
            return;
        emit sigFileStateChanged(QString::fromUtf8(QJsonDocument(output).toJson(QJsonDocument::Compact)));
    }

    // A receiver of the state may have ended the task meanwhile.
    if (outcome.finished && m_task) {
        m_task.reset();
        emit sigFileMonitorEnd(outcome.success ? 0 : -1);
    }
}

bool KHistoryFileStateMatchTask::isMatchedMessageType(const QString& type) const
{
    return type.compare(kFileStateMessage, Qt::CaseInsensitive) == 0;
}

bool KHistoryFileStateMatchTask::matchMessage(const QString&, const QMap<QString, QString>&, Outcome&, QJsonObject&)
{
    return false;
}

bool KHistoryFileStateMatchTask::cancel()
{
    if (!narvbox::processCloudSvr())
        return false;
    genericRequest("historyCancelTransfer", {{"transferTaskId", m_transferTaskId}})
        .send(this, &KHistoryFileStateMatchTask::onHistoryCancelTransferFinished);
    return true;
}

void KHistoryFileStateMatchTask::onHistoryCancelTransferFinished(bool ok, const QString&, const DrelIpcResult& result)
{
    emit sigCancelTaskResult(succeeded(ok, result) && replyEntry(result, "result") == QLatin1String("ok"));
}

void KHistoryFileStateMatchTask::setBand(int low, int high)
{
    m_bandLow = low;
    m_bandHigh = high;
}

int KHistoryFileStateMatchTask::progressOf(const QJsonObject& item) const
{
    const double step = item.value("progress").toInt() / 100.0;
    return std::min(100, static_cast<int>((m_bandHigh - m_bandLow) * step) + m_bandLow);
}

KHistoryFileStateMatchTask_Recover::KHistoryFileStateMatchTask_Recover(const QString& fileId, const QString& historyId)
    : m_fileId(fileId)
    , m_historyId(historyId)
{
}

bool KHistoryFileStateMatchTask_Recover::matchFileState(const QJsonObject& item, Outcome& outcome)
{
    if (!same(item.value("fileId").toString(), m_fileId) || !same(item.value("historyId").toString(), m_historyId))
        return false;
    const auto fail = [&] { outcome.finished = true; };
    const auto done = [&] { outcome.finished = outcome.success = true; };
    switch (item.value("fileState").toInt()) {
    case State::FileState_uploadWaiting:
        m_uploadStarted = true;
        outcome.progress = progressOf(item);
        setBand(0, 50);
        return true;
    case State::FileState_uploadCopying:
    case State::FileState_uploadCopyOk:
    case State::FileState_uploading:
    case State::FileState_uploadOk:
    case State::FileState_historySaveFile:
        outcome.progress = progressOf(item);
        return true;
    case State::FileState_uploadCopyFail:
    case State::FileState_uploadPause:
    case State::FileState_uploadFail:
        if (m_uploadStarted) {
            fail();
            emit sigCheckUploadLimitBubbleVisible(item.value("filePath").toString());
        }
        return true;
    case State::FileState_downloaWaiting:
    case State::FileState_downloading:
    case State::FileState_downloadOk:
        outcome.progress = progressOf(item);
        setBand(100, 100);
        return true;
    case State::FileState_downloadPause:
    case State::FileState_downloadFail:
        if (m_fileClosed)
            fail();
        return true;
    case State::FileState_historyCloudRevocering:
        m_uploadStarted ? setBand(50, 100) : setBand(0, 100);
        m_uploadStarted = false;
        outcome.progress = progressOf(item);
        return true;
    case State::FileState_historyCloudRevocerOk:
        if (!m_fileClosed) {
            setBand(100, 100);
            outcome.progress = progressOf(item);
            done();
        }
        return true;
    case State::FileState_historyCloudRevocerFail:
        fail();
        return true;
    case State::FileState_historyCloseFile:
        m_fileClosed = true;
        return true;
    case State::FileState_historyOpenFile:
        if (m_fileClosed)
            done();
        return true;
    default:
        return false;
    }
}

KHistoryFileStateMatchTask_SaveAs::KHistoryFileStateMatchTask_SaveAs(const QString& fileId, const QString& historyId)
    : m_fileId(fileId)
    , m_historyId(historyId)
{
}

bool KHistoryFileStateMatchTask_SaveAs::isMatchedMessageType(const QString& type) const
{
    return KHistoryFileStateMatchTask::isMatchedMessageType(type)
           || type.compare(kSaveAsCloudMessage, Qt::CaseInsensitive) == 0;
}

bool KHistoryFileStateMatchTask_SaveAs::matchFileState(const QJsonObject& item, Outcome& outcome)
{
    const int state = item.value("fileState").toInt();
    return m_uploadPhase ? matchUpload(state, item, outcome) : matchDownload(state, item, outcome);
}

bool KHistoryFileStateMatchTask_SaveAs::matchUpload(int state, const QJsonObject& item, Outcome& outcome)
{
    if (!same(item.value("filePath").toString(), m_saveAsFilePath))
        return false;
    switch (state) {
    case State::FileState_copyToNetDiscCacheing:
    case State::FileState_copyToNetDiscCacheOk:
    case State::FileState_uploadWaiting:
    case State::FileState_uploadCopying:
    case State::FileState_uploadCopyOk:
    case State::FileState_uploading:
        outcome.progress = progressOf(item);
        return true;
    case State::FileState_copyToNetDiscCacheFail:
    case State::FileState_uploadCopyFail:
    case State::FileState_uploadPause:
    case State::FileState_uploadFail:
        outcome.finished = true;
        emit sigCheckUploadLimitBubbleVisible(item.value("filePath").toString());
        return true;
    case State::FileState_uploadOk:
        outcome.progress = progressOf(item);
        outcome.finished = outcome.success = true;
        return true;
    default:
        return false;
    }
}

bool KHistoryFileStateMatchTask_SaveAs::matchDownload(int state, const QJsonObject& item, Outcome& outcome)
{
    if (!same(item.value("fileId").toString(), m_fileId) || !same(item.value("historyId").toString(), m_historyId))
        return false;
    switch (state) {
    case State::FileState_downloaWaiting:
    case State::FileState_downloading:
        m_toCloud ? setBand(0, 50) : setBand(0, 100);
        outcome.progress = progressOf(item);
        return true;
    case State::FileState_downloadPause:
    case State::FileState_downloadFail:
    case State::FileState_downloadOkCopyFail:
        outcome.finished = true;
        return true;
    case State::FileState_downloadOk:
        outcome.progress = progressOf(item);
        m_toCloud ? setBand(50, 100) : setBand(100, 100);
        return true;
    case State::FileState_downloadOkCopying:
        outcome.progress = progressOf(item);
        return true;
    case State::FileState_downloadOkCopyOk:
        m_toCloud ? setBand(50, 100) : setBand(100, 100);
        outcome.progress = progressOf(item);
        outcome.finished = outcome.success = true;
        return true;
    default:
        return false;
    }
}

bool KHistoryFileStateMatchTask_SaveAs::matchMessage(const QString& type, const QMap<QString, QString>& message,
                                                     Outcome& outcome, QJsonObject& output)
{
    if (type != kSaveAsCloudMessage || !same(message.value("fileId"), m_fileId)
        || !same(message.value("historyId"), m_historyId)) {
        return false;
    }
    outcome.success = textFlag(message.value("result"));
    if (!outcome.success) {
        outcome.finished = true;
        return true;
    }
    m_saveAsFilePath = QString::fromUtf8(QByteArray::fromBase64(message.value("saveAsFilePath").toUtf8()));
    m_uploadPhase = !m_saveAsFilePath.isEmpty();
    output = {{"state", "FileState_startUpload"}, {"totalProgress", std::min(low(), 100)}};
    if (m_uploadPhase) {
        setBand(50, 100);
    } else {
        outcome.finished = true;
        outcome.success = false;
    }
    return true;
}

KHistoryFileStateMatchTask_UploadNewFile::KHistoryFileStateMatchTask_UploadNewFile(const QString& fileId)
    : m_fileId(fileId)
{
}

bool KHistoryFileStateMatchTask_UploadNewFile::matchFileState(const QJsonObject& item, Outcome& outcome)
{
    if (!same(item.value("fileId").toString(), m_fileId))
        return false;
    if (item.value("noCacheUplaod").toBool())
        m_cacheUpload = false;
    switch (item.value("fileState").toInt()) {
    case State::FileState_copyToNetDiscCacheing:
    case State::FileState_uploadWaiting:
    case State::FileState_uploadCopying:
    case State::FileState_uploadCopyOk:
    case State::FileState_uploading:
        outcome.progress = progressOf(item);
        return true;
    case State::FileState_copyToNetDiscCacheOk:
        m_cacheUpload = false;
        outcome.progress = progressOf(item);
        return true;
    case State::FileState_copyToNetDiscCacheFail:
    case State::FileState_uploadCopyFail:
    case State::FileState_uploadPause:
    case State::FileState_uploadFail:
    case State::FileState_historyCloseFileFail:
        outcome.finished = true;
        emit sigCheckUploadLimitBubbleVisible(item.value("filePath").toString());
        return true;
    case State::FileState_uploadOk:
        if (!m_fileClosed && !m_cacheUpload)
            outcome.finished = outcome.success = true;
        outcome.progress = progressOf(item);
        m_saving ? setBand(50, 100) : setBand(100, 100);
        m_saving = false;
        return true;
    case State::FileState_historySaveFile:
        m_saving = true;
        outcome.progress = progressOf(item);
        setBand(0, 50);
        return true;
    case State::FileState_historyCloseFile:
        m_fileClosed = true;
        outcome.progress = progressOf(item);
        return true;
    case State::FileState_historyOpenFile:
        if (m_fileClosed)
            outcome.finished = outcome.success = true;
        outcome.progress = progressOf(item);
        return true;
    default:
        return false;
    }
}
