#include "platform/cloud/sync_task.h"
#include "platform/os/desktop.h"
#include "platform/os/local_file.h"
#include "programs/service/service.h"
#include "programs/service/sync_assistant.h"

#include <QJsonArray>
#include <QJsonDocument>

// The sync assistant's view of the queue: every transfer and sync task as one tree, paged, searched and acted on.
namespace service {
namespace {

using cloud::syncTask::splitIds;

/// The most ids that one page gives, and the most records that one call reads.
constexpr qint64 kMostRows = 1000;

/// The order of the lists when all are shown: what is still to do, what went wrong, what is done.
constexpr TaskFilter kAllLists[] = {TaskFilter::Active, TaskFilter::Failed, TaskFilter::Finished};

/// Failures that may pass by themselves, as a lost connection does: the others need the person or another file.
constexpr ErrorCode kPassingFailures[] = {ErrorCode::Failed, ErrorCode::DiskFull, ErrorCode::Interrupted};

qint64 numberOf(const Entries& entries, const QString& key)
{
    return entries.value(key).trimmed().toLongLong();
}

/// Empty and "0" are the top level.
qint64 parentOf(const Entries& entries, const QString& key)
{
    const QString text = entries.value(key).trimmed();
    bool isNumber = false;
    const qint64 id = text.isEmpty() ? 0 : text.toLongLong(&isNumber);
    if (!text.isEmpty() && (!isNumber || id < 0))
        throw Failure{ErrorCode::InvalidArgument, Service::tr("The request names no list of tasks.")};
    return id;
}

QVector<TaskFilter> listsOf(const Entries& entries)
{
    const qint64 filter = numberOf(entries, "filter");
    if (filter == static_cast<int>(SyncListFilter::All))
        return {std::begin(kAllLists), std::end(kAllLists)};
    if (filter < static_cast<int>(SyncListFilter::Active) || filter > static_cast<int>(SyncListFilter::Failed))
        throw Failure{ErrorCode::InvalidArgument, Service::tr("The request names no list of tasks.")};
    static_assert(static_cast<int>(SyncListFilter::Failed) == static_cast<int>(TaskFilter::Failed));
    return {static_cast<TaskFilter>(filter)};
}

Task taskOf(Service& service, const Entries& arg)
{
    const auto task = service.tasks.find(numberOf(arg, "taskId"));
    if (!task)
        throw Failure{ErrorCode::NotFound, Service::tr("The task has ended already.")};
    return *task;
}

Entries data(const QJsonObject& object)
{
    return {{"data", QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact))}};
}

Entries syncAssistantGetTotalStatus(Service& service, const Entries&)
{
    return syncSummaryOf(service);
}

/// The ids from beginOffset to endOffset, both included, of the lists that the filter names, one after the other;
/// "totalCount" is the length of them all. Each list comes in the order of its index, with the search as a condition.
DrelIpcResult syncAssistantGetTaskIdList(Service& service, const Entries& arg)
{
    const qint64 parent = parentOf(arg, "parentTaskId");
    const QString search = arg.value("searchKey").trimmed();
    const qint64 begin = std::max<qint64>(numberOf(arg, "beginOffset"), 0);
    const qint64 end = std::min(numberOf(arg, "endOffset"), begin + kMostRows - 1);

    DrelIpcResult result;
    const TaskTotals totals = search.isEmpty() ? service.tasks.totals(parent) : TaskTotals();
    qint64 listStart = 0;
    for (const TaskFilter list : listsOf(arg)) {
        const qint64 length = search.isEmpty() ? totals.count(list) : service.tasks.countMatching(parent, list, search);
        const qint64 from = std::max(begin, listStart);
        const qint64 to = std::min(end, listStart + length - 1);
        if (from <= to) {
            const QVector<Task> tasks =
                search.isEmpty() ? service.tasks.page(parent, list, from - listStart, to - from + 1)
                                 : service.tasks.search(parent, list, search, from - listStart, to - from + 1);
            for (const Task& task : tasks)
                result.resultList.push_back(std::to_string(task.id));
        }
        listStart += length;
    }
    result.resultMap["totalCount"] = std::to_string(listStart);
    return result;
}

/// {"itemList": [records]}, in the order of the ids; those of tasks that have ended are left out.
Entries syncAssistantGetTaskInfo(Service& service, const Entries& arg)
{
    const QStringList ids = splitIds(arg.value("taskIdList"));
    if (ids.size() > kMostRows)
        throw Failure{ErrorCode::InvalidArgument, Service::tr("The request asks for too many tasks at once.")};
    QJsonArray records;
    for (const QString& id : ids) {
        if (const auto task = service.tasks.find(id.toLongLong()))
            records.append(toSyncRecord(*task, service));
    }
    return data({{"itemList", records}});
}

/// On the tasks named, or without names on every task of the list that the filter names under the parent. Fails when
/// none of the tasks named could take the action.
Entries syncAssistantDoAction(Service& service, const Entries& arg)
{
    const qint64 action = numberOf(arg, "action");
    if (action < static_cast<int>(TaskAction::Pause) || action > static_cast<int>(TaskAction::KeepLocal))
        throw Failure{ErrorCode::InvalidArgument, Service::tr("The request names no action.")};
    QVector<qint64> ids;
    const QStringList named = splitIds(arg.value("taskIdList"));
    for (const QString& id : named)
        ids << id.toLongLong();
    if (named.isEmpty()) {
        const qint64 parent = parentOf(arg, "syncParentTaskId");
        for (const TaskFilter list : listsOf(arg)) {
            for (const Task& task : service.tasks.page(parent, list, 0, -1))
                ids << task.id;
        }
    }

    qint64 applied = 0;
    service.storage.database.transaction([&] {
        for (const qint64 id : std::as_const(ids))
            applied += service.tasks.apply(static_cast<TaskAction>(action), id) ? 1 : 0;
    });
    if (applied == 0 && !named.isEmpty())
        throw Failure{ErrorCode::NotFound, Service::tr("The task has ended already, or cannot do this now.")};
    return {{"count", QString::number(applied)}};
}

/// {"type": "true"} while the sync assistant shows, anything else once it does no more.
void syncAssistantSubscribeNotify(Service& service, const Entries& arg)
{
    service.syncAssistantNotices.setSubscribed(arg.value("type") == "true");
}

void syncAssistantExplorerTo(Service& service, const Entries& arg, const cloud::Call& call)
{
    revealTaskItem(service, taskOf(service, arg), call);
}

/// The local file or folder where there is one and it is whole, else the stored file.
Entries syncAssistantOpenFile(Service& service, const Entries& arg)
{
    const Task task = taskOf(service, arg);
    const bool whole = !task.isDownload() || task.status == TaskStatus::Finished;
    if (!task.localPath.isEmpty() && os::nameExists(task.localPath) && whole)
        return {{"openType", "openBySystem"}, {"localPath", task.localPath}};
    const QJsonObject record = toSyncRecord(task, service);
    const QString fileId = record[syncTaskField::fileId].toString();
    if (task.isFolder() || fileId.isEmpty())
        return {{"openType", "fileNotExists"}};
    return {{"openType", "openById"},
            {"fileName", task.name},
            {"fileId", fileId},
            {"groupId", record[syncTaskField::groupId].toString()},
            {"fileVersion", {}}};
}

/// Tries again every file whose transfer failed for a reason that may have passed.
Entries syncAssistantRetryAllNetworkErrorTask(Service& service, const Entries&)
{
    QStringList codes;
    for (const ErrorCode code : kPassingFailures)
        codes << QString::number(static_cast<int>(code));
    const QVector<qint64> ids = service.storage.database.rows(
        "SELECT id FROM tasks WHERE list = ? AND NOT expanded AND error IN (SELECT value FROM json_each(?))",
        {static_cast<int>(TaskFilter::Failed), '[' + codes.join(',') + ']'},
        [](const Database::Row& row) { return row.value(0).toLongLong(); });
    qint64 retried = 0;
    service.storage.database.transaction([&] {
        for (const qint64 id : ids)
            retried += service.tasks.apply(TaskAction::Retry, id) ? 1 : 0;
    });
    return {{"count", QString::number(retried)}};
}

Entries syncAssistantGetConfigInfo(Service&, const Entries&)
{
    return {{"maxPageDataCount", QString::number(kMostRows)}};
}

/// The warning lists the sync folders that do not sync. This service shows no window of its own: the failure leaves
/// the showing to the add-on's list of sync folders.
void showSyncFolderWarningWidget(Service&, const Entries&)
{
    throw Failure{ErrorCode::Failed, Service::tr("The local cloud service shows no window of its own.")};
}

} // namespace

void addSyncAssistantMethods(MethodTable& methods)
{
    methods.add("showSyncFolderWarningWidget", showSyncFolderWarningWidget);
    methods.add("syncAssistantGetTotalStatus", syncAssistantGetTotalStatus);
    methods.add("syncAssistantGetTaskIdList", syncAssistantGetTaskIdList);
    methods.add("syncAssistantGetTaskInfo", syncAssistantGetTaskInfo);
    methods.add("syncAssistantDoAction", syncAssistantDoAction);
    methods.add("syncAssistantSubscribeNotify", syncAssistantSubscribeNotify);
    methods.add("syncAssistantExplorerTo", syncAssistantExplorerTo);
    methods.add("syncAssistantOpenFile", syncAssistantOpenFile);
    methods.add("syncAssistantRetryAllNetworkErrorTask", syncAssistantRetryAllNetworkErrorTask);
    methods.add("syncAssistantGetConfigInfo", syncAssistantGetConfigInfo);
}

} // namespace service
