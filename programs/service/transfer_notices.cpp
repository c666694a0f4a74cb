/*
 * Turns one report of the task queue into messages for the clients: new and removed top-level
 * tasks go by id, changed ones with the records that the queue holds now. onTasksChanged() sorts
 * the report and push() wraps each message, so nothing is built while nobody listens.
 */
#include "programs/service/transfer_notices.h"

#include "platform/cloud/events.h"
#include "programs/service/service.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace service {
namespace {

QJsonArray idsOf(const QList<qint64>& ids)
{
    // Ids travel as text, since a reader that keeps JSON numbers as doubles is exact only up to
    // 2^53.
    QJsonArray texts;
    for (const qint64 id : ids)
        texts.append(QString::number(id));
    return texts;
}

} // namespace

TransferNotices::TransferNotices(Service& service)
    : m_service(service)
{
    connect(&service.tasks, &TaskQueue::changed, this, guarded(this, &TransferNotices::onTasksChanged));
}

void TransferNotices::onTasksChanged(const TaskChanges& changes)
{
    if (!m_subscribed || m_service.server.clientCount() == 0)
        return;
    QList<qint64> added;
    QList<qint64> changed;
    for (const qint64 id : changes.topLevel)
        (changes.added.contains(id) ? added : changed) << id;
    QList<qint64> removed;
    for (const Task& task : changes.removed) {
        if (task.parentId == 0)
            removed << task.id;
    }

    // 500 new tasks are still listed, 501 are not. The removed ids are then left out too, as
    // listing again covers them.
    if (added.size() > kMostRecords || changed.size() > kMostRecords) {
        push("notifyTransFileNeedFresh", {});
        return;
    }
    if (!added.isEmpty())
        push("notifyTransTaskCreation", {{"taskIds", idsOf(added)}});
    if (!changed.isEmpty()) {
        QJsonArray records;
        for (const qint64 id : changed) {
            // A task that can no longer be found is left out.
            if (const auto task = m_service.tasks.find(id))
                records.append(m_service.tasks.listRecord(*task));
        }
        push("notifyTransFileStateChanged", {{"tasks", records}});
    }
    if (!removed.isEmpty())
        push("notifyTransFileActioned", {{"removed", idsOf(removed)}});
}

void TransferNotices::push(const QString& type, const QJsonObject& data)
{
    const QByteArray text = QJsonDocument(data).toJson(QJsonDocument::Compact);
    m_service.server.push(&KDrelEventObject::signal_notifyActionsMapForReadMessage,
                          {{"type", type}, {"data", QString::fromLatin1(text.toBase64())}});
}

} // namespace service
