/*
 * Turns finished tasks and stored messages into desktop notices. Depending on the frequency
 * option, read anew for each event, a transfer's end is pushed at once, counted for a batch or
 * dropped. The counts wait for a single-shot timer, which each further event restarts, and go out
 * as one notice once the task queue is idle.
 */
#include "programs/service/bubbles.h"

#include "platform/cloud/events.h"
#include "programs/service/service.h"
#include "programs/service/store/options.h"

#include <QDateTime>

namespace service {
namespace {

/// Long enough for every report of one change of the queue, and its messages, to have come in.
constexpr int kBatchSettleMs = 500;

const QSet<QString> kTransferFailures{"upload_failed", "download_failed"};
const QSet<QString> kSyncFailures{"sync_file_failed", "sync_folder_failed"};
const QString kDriveFull = QStringLiteral("space_full");

} // namespace

Bubbles::Bubbles(Service& service)
    : m_service(service)
    , m_started(QDateTime::currentSecsSinceEpoch())
{
    m_batchTimer.setSingleShot(true);
    m_batchTimer.setInterval(kBatchSettleMs);
    connect(&m_batchTimer, &QTimer::timeout, this, guarded(this, &Bubbles::tellBatchIfDone));
    connect(&service.tasks, &TaskQueue::changed, this, guarded(this, &Bubbles::onTasksChanged));
}

Bubbles::Frequency Bubbles::frequency() const
{
    const int value = Options(m_service.storage.database).text(option::kTransBubbleFrequency, "0").toInt();
    // An out-of-range number goes to the nearest end: 7 becomes Never, -1 becomes EachTransfer.
    // Text that is no number reads as 0, so EachTransfer.
    return std::clamp(static_cast<Frequency>(value), Frequency::EachTransfer, Frequency::Never);
}

bool Bubbles::isInSyncFolder(const QString& localPath) const
{
    return std::ranges::any_of(m_service.syncFolders.all(), [&](const SyncFolder& folder) {
        // The slash keeps a sibling out: "/a/Docs2/x" is not inside "/a/Docs".
        return localPath == folder.localPath || localPath.startsWith(folder.localPath + '/');
    });
}

// The copies that the service keeps tied to stored files (opened documents and their saves, a sync folder's files,
// folders that update themselves) follow the files as they change: they are no transfers that the person started.
void Bubbles::onTasksChanged(const TaskChanges& changes)
{
    const Frequency often = frequency();
    for (const qint64 id : changes.topLevel) {
        const std::optional<Task> task = m_service.tasks.find(id);
        // The queue may report a finished task repeatedly, so the time is compared too: a task
        // told with time 100 is skipped while it stays 100, but told again if it finishes anew at
        // 160.
        if (!task || task->status != TaskStatus::Finished || task->time < m_started || m_told.value(id) == task->time
            || task->tracked || isInSyncFolder(task->localPath)) {
            continue;
        }
        // Noted even under Never, so that a later change of the option does not announce old
        // transfers.
        m_told.insert(id, task->time);
        if (often == Frequency::EachTransfer) {
            push("transferFinished",
                 task->isDownload() ? Service::tr("Download finished") : Service::tr("Upload finished"),
                 task->isDownload() ? Service::tr("“%1” is downloaded.").arg(task->name)
                                    : Service::tr("“%1” is in the cloud now.").arg(task->name));
        } else if (often == Frequency::OncePerBatch) {
            ++m_batchFinished;
        }
    }
    for (const Task& task : changes.removed)
        m_told.remove(task.id);
    // Restarting a running timer postpones it: changes at 0 and 300 ms let it fire at 800 ms.
    if (m_batchFinished + m_batchFailed > 0)
        m_batchTimer.start();
}

void Bubbles::tellMessage(const Message& message)
{
    const Frequency often = frequency();
    // Failure kinds are matched first, so they follow the bubble frequency alone and never fall
    // through to the message reminder, even when they are muted.
    if (kTransferFailures.contains(message.kind)) {
        if (often == Frequency::EachTransfer)
            push("transferFailed", Service::tr("Transfer failed"), message.text);
        else if (often == Frequency::OncePerBatch) {
            ++m_batchFailed;
            m_batchTimer.start();
        }
    } else if (kSyncFailures.contains(message.kind)) {
        if (often != Frequency::Never)
            push("syncFolderFailed", Service::tr("Sync folder failed"), message.text);
    } else if (message.kind == kDriveFull) {
        if (often != Frequency::Never)
            push("quotaFull", Service::tr("Cloud drive full"), message.text);
    } else if (Options(m_service.storage.database).isOn(option::kMessageFlick, true)
               && m_service.messages.switches().value(message.category, true)) {
        push("newMessage", Service::tr("New message"), message.text);
    }
}

void Bubbles::tellBatchIfDone()
{
    // The counts stay as they are while work remains, and the queue is looked at again after
    // another interval.
    if (m_service.tasks.isBusy()) {
        m_batchTimer.start();
        return;
    }
    // Taking the counts also zeroes them, so the next batch starts afresh. Three finished and one
    // failed give "Transfers ended, some failed" with "Finished: 3. Failed: 1."
    const int finished = std::exchange(m_batchFinished, 0);
    const int failed = std::exchange(m_batchFailed, 0);
    if (finished + failed == 0)
        return;
    push("transfersEnded", failed > 0 ? Service::tr("Transfers ended, some failed") : Service::tr("Transfers finished"),
         Service::tr("Finished: %1. Failed: %2.").arg(finished).arg(failed));
}

void Bubbles::push(const QString& kind, const QString& title, const QString& text)
{
    m_service.server.push(&KDrelEventObject::signal_notifyActionsMapDefault,
                          {{"type", "notifyDesktopBubble"}, {"kind", kind}, {"title", title}, {"text", text}});
}

} // namespace service
