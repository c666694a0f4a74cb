#include "programs/service/sync_assistant.h"

#include "platform/cloud/events.h"
#include "platform/cloud/sync_task.h"
#include "programs/service/service.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace service {
namespace {

namespace field = syncTaskField;
namespace summaryField = syncSummaryField;

QJsonArray idsOf(const QList<qint64>& ids)
{
    QJsonArray texts;
    for (const qint64 id : ids)
        texts.append(QString::number(id));
    return texts;
}

QByteArray jsonOf(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

SyncStatus statusOf(const TaskTotals& totals)
{
    if (totals.counts.value(TaskStatus::Waiting) > 0)
        return SyncStatus::Syncing;
    if (totals.counts.value(TaskStatus::Paused) > 0)
        return SyncStatus::Paused;
    return totals.count(TaskFilter::Failed) > 0 ? SyncStatus::Failed : SyncStatus::Idle;
}

} // namespace

QJsonObject toSyncRecord(const Task& task, Service& service)
{
    QJsonObject record = toRecord(task, service.files);
    const QString cache = service.storage.cache.root() + '/';
    // Desktop sync keeps the desktop as a sync folder; the assistant shows its task as a kind of its own.
    const bool desktop = task.type == TaskType::SyncFolder && task.localPath == DesktopSync::desktop();
    return {
        {field::syncTaskId, record.value(taskField::taskId)},
        {field::parentTaskId, record.value(taskField::parentTaskId)},
        {field::type, desktop ? static_cast<int>(TaskType::Desktop) : record.value(taskField::type)},
        {field::status, record.value(taskField::status)},
        {field::errorCode, record.value(taskField::errorCode)},
        {field::errorMsg, record.value(taskField::errorMessage)},
        {field::fileName, record.value(taskField::fileName)},
        {field::localPath, record.value(taskField::localPath)},
        {field::fileId, record.value(taskField::fileId)},
        {field::groupId, record.value(taskField::groupId)},
        {field::isRoamingFile, task.tracked && task.localPath.startsWith(cache)},
        {field::fileSize, record.value(taskField::fileSize)},
        {field::completeSize, record.value(taskField::completeSize)},
        {field::speed, record.value(taskField::speed)},
        {field::fileCount, record.value(taskField::fileCount)},
        {field::completeCount, record.value(taskField::completeCount)},
        {field::hasChildren, task.expanded},
        {field::time, record.value(taskField::time)},
    };
}

Entries syncSummaryOf(Service& service)
{
    const TaskTotals totals = service.tasks.totals(0);
    Database& database = service.storage.database;
    // A file larger than all the room is over the limit of a file (what getUserPrivilegeData tells); the others want
    // room that other files take.
    const auto [wantingRoom, tooLarge] =
        database
            .row("SELECT count(*), coalesce(sum(size > ?), 0) FROM tasks INDEXED BY tasks_by_list "
                 "WHERE parent_id = 0 AND list = ? AND error = ?",
                 {service.account.totalBytes(), static_cast<int>(TaskFilter::Failed),
                  static_cast<int>(ErrorCode::QuotaExceeded)},
                 [](const Database::Row& row) {
                     return std::pair(row.value(0).toLongLong(), row.value(1).toLongLong());
                 })
            .value();
    // The files of a folder's task that are done count in its running totals, not in its record.
    const qint64 doneInFolders =
        database
            .value("SELECT coalesce(sum(done.bytes), 0) FROM tasks folder "
                   "INDEXED BY tasks_by_list JOIN task_totals done ON done.parent_id = "
                   "folder.id WHERE folder.parent_id = 0 AND folder.list = ? "
                   "AND folder.expanded AND done.status = ?",
                   {static_cast<int>(TaskFilter::Active), static_cast<int>(TaskStatus::Finished)})
            .toLongLong();
    const qint64 size = totals.bytes.value(TaskStatus::Waiting) + totals.bytes.value(TaskStatus::Paused);
    const qint64 done = std::min(size, doneInFolders + service.tasks.bytesInProgress());
    return {{summaryField::syncStatus, QString::number(static_cast<int>(statusOf(totals)))},
            {summaryField::totalCount, QString::number(totals.count())},
            {summaryField::syncingCount, QString::number(totals.count(TaskFilter::Active))},
            {summaryField::errorCount, QString::number(totals.count(TaskFilter::Failed))},
            {summaryField::fullSpaceError, QString::number(wantingRoom - tooLarge)},
            {summaryField::fileSizeLimitError, QString::number(tooLarge)},
            {summaryField::fileSize, QString::number(size)},
            {summaryField::completeSize, QString::number(done)}};
}

SyncAssistantNotices::SyncAssistantNotices(Service& service)
    : m_service(service)
{
    connect(&service.tasks, &TaskQueue::changed, this, guarded(this, &SyncAssistantNotices::onTasksChanged));
    connect(&service.account, &Account::changed, this, &SyncAssistantNotices::onAccountChanged);
    m_membership = service.account.userType();
}

void SyncAssistantNotices::onAccountChanged()
{
    if (std::exchange(m_membership, m_service.account.userType()) != m_membership)
        m_service.server.push(&KDrelEventObject::signal_notifyActionsMapDefault,
                              {{"type", "notifyUpdateVipExpireInfo"}});
}

void SyncAssistantNotices::setSubscribed(bool subscribed)
{
    m_subscribed = subscribed;
    // A page that listens anew hears the next summary even when it is the last one told.
    m_summary.clear();
}

void SyncAssistantNotices::onTasksChanged(const TaskChanges& changes)
{
    if (!m_subscribed || m_service.server.clientCount() == 0)
        return;
    QList<qint64> removed;
    for (const Task& task : changes.removed)
        removed << task.id;
    const QList<qint64> added = changes.added.values();
    QList<qint64> changed = changes.changed.values();
    std::sort(changed.begin(), changed.end());

    if (added.size() > kMostRecords || removed.size() > kMostRecords || changed.size() > kMostRecords) {
        pushData(cloud::syncTask::kListChangedNotice, jsonOf({{"reload", true}}));
    } else {
        if (!added.isEmpty() || !removed.isEmpty())
            pushData(cloud::syncTask::kListChangedNotice,
                     jsonOf({{"added", idsOf(added)}, {"removed", idsOf(removed)}}));
        QJsonArray records;
        for (const qint64 id : changed) {
            if (const auto task = m_service.tasks.find(id))
                records.append(toSyncRecord(*task, m_service));
        }
        if (!records.isEmpty())
            pushData(cloud::syncTask::kTasksChangedNotice, jsonOf({{"itemList", records}}));
    }
    pushSummary();
}

void SyncAssistantNotices::pushSummary()
{
    Entries summary = syncSummaryOf(m_service);
    if (summary == m_summary)
        return;
    m_summary = summary;
    summary.insert("type", cloud::syncTask::kSummaryChangedNotice);
    m_service.server.push(&KDrelEventObject::signal_notifyActionsMapForReadMessage, summary);
}

void SyncAssistantNotices::pushCrossPageMessage(const QByteArray& json, const QString& sender)
{
    m_service.server.push(&KDrelEventObject::signal_notifyActionsMapForReadMessage,
                          {{"type", cloud::syncTask::kCrossPageNotice},
                           {"data", QString::fromLatin1(json.toBase64())},
                           {"sender", sender}});
}

void SyncAssistantNotices::pushData(const QString& type, const QByteArray& json)
{
    m_service.server.push(&KDrelEventObject::signal_notifyActionsMapForReadMessage,
                          {{"type", type}, {"data", QString::fromLatin1(json.toBase64())}});
}

} // namespace service
