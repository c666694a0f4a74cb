#include "platform/os/desktop.h"
#include "platform/os/local_file.h"
#include "platform/runtime/background.h"
#include "programs/service/service.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

// The transfer page's view of the queue: pages of tasks with their records, the actions on them, and the pushes.
namespace service {
namespace {

/// A page asks for the rows that it shows, and a few more.
constexpr qint64 kMostRows = 1000;

qint64 numberOf(const Entries& entries, const QString& key)
{
    return entries.value(key).toLongLong();
}

TaskFilter listOf(const Entries& entries)
{
    const qint64 list = numberOf(entries, "filter");
    if (list < static_cast<int>(TaskFilter::Active) || list > static_cast<int>(TaskFilter::Failed))
        throw Failure{ErrorCode::InvalidArgument, Service::tr("The request names no list of transfers.")};
    return static_cast<TaskFilter>(list);
}

Task taskOf(Service& service, const Entries& entries)
{
    const auto task = service.tasks.find(numberOf(entries, "taskID"));
    if (!task)
        throw Failure{ErrorCode::NotFound, Service::tr("The transfer has ended already.")};
    return *task;
}

Entries data(const QJsonObject& object)
{
    return {{"data", QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact))}};
}

/// {"tasks": [records], "total": rows in the list, "counts": {"1": active, "2": finished, "3": failed}}
Entries getTransFileListInfo(Service& service, const Entries& arg)
{
    const qint64 parent = numberOf(arg, "taskID");
    const TaskFilter list = listOf(arg);
    const qint64 count = std::clamp<qint64>(numberOf(arg, "count"), 0, kMostRows);
    QJsonArray records;
    for (const Task& task : service.tasks.page(parent, list, std::max<qint64>(numberOf(arg, "offset"), 0), count))
        records.append(service.tasks.listRecord(task));
    const TaskTotals totals = service.tasks.totals(parent);
    QJsonObject counts;
    for (const TaskFilter each : {TaskFilter::Active, TaskFilter::Finished, TaskFilter::Failed})
        counts.insert(QString::number(static_cast<int>(each)), totals.count(each));
    return data({{"tasks", records}, {"total", totals.count(list)}, {"counts", counts}});
}

Entries getTransTaskOffset(Service& service, const Entries& arg)
{
    const Task task = taskOf(service, arg);
    if (listOf(task.status) != listOf(arg))
        throw Failure{ErrorCode::NotFound, Service::tr("The transfer is in another list.")};
    return data({{"offset", service.tasks.offsetOf(task.id)}});
}

void doTransFileAction(Service& service, const Entries& arg)
{
    const qint64 action = numberOf(arg, "action");
    if (action < static_cast<int>(TaskAction::Pause) || action > static_cast<int>(TaskAction::KeepLocal))
        throw Failure{ErrorCode::InvalidArgument, Service::tr("The request names no action.")};
    bool applied = false;
    for (const QString& id : arg.value("taskIDs").split('|', Qt::SkipEmptyParts))
        applied = service.tasks.apply(static_cast<TaskAction>(action), id.toLongLong()) || applied;
    if (!applied)
        throw Failure{ErrorCode::NotFound, Service::tr("The transfer has ended already.")};
}

void subscribeTransNotify(Service& service, const Entries& arg)
{
    service.transferNotices.setSubscribed(arg.value("subscribe") == "true");
}

void transFileExplorerTo(Service& service, const Entries& arg, const cloud::Call& call)
{
    revealTaskItem(service, taskOf(service, arg), call);
}

/// The local file where there is one, else the stored one.
Entries transOpenFile(Service& service, const Entries& arg)
{
    const Task task = taskOf(service, arg);
    if (!task.isFolder() && !task.localPath.isEmpty() && os::nameExists(task.localPath)
        && (!task.isDownload() || task.status == TaskStatus::Finished)) {
        return {{"openType", "openBySystem"}, {"localPath", task.localPath}};
    }
    const QJsonObject record = toRecord(task, service.files);
    const QString fileId = record[taskField::fileId].toString();
    if (task.isFolder() || fileId.isEmpty())
        return {{"openType", "fileNotExists"}};
    return {{"openType", "openById"},
            {"fileName", task.name},
            {"fileId", fileId},
            {"groupId", record[taskField::groupId].toString()},
            {"fileVersion", {}}};
}

} // namespace

void revealTaskItem(Service& service, const Task& task, const cloud::Call& call)
{
    const QString path = task.localPath;
    if (path.isEmpty() || !os::nameExists(path))
        return call.reply(cloud::TextMap{{"result", "fileNotExists"}});
    qzr::runInBackground(
        &service, [path] { return os::revealInFileManager(path, os::Opener::Watch); },
        [call, path](bool shown) {
            const QString folder = QFileInfo(path).path();
            call.reply(shown ? cloud::TextMap{{"result", "ok"}}
                             : cloud::TextMap{{"result", "unshown"}, {"path", folder}});
        });
}

void addTransferListMethods(MethodTable& methods)
{
    methods.add("getTransFileListInfo", getTransFileListInfo);
    methods.add("getTransTaskOffset", getTransTaskOffset);
    methods.add("doTransFileAction", doTransFileAction);
    methods.add("subscribeTransNotify", subscribeTransNotify);
    methods.add("transFileExplorerTo", transFileExplorerTo);
    methods.add("transOpenFile", transOpenFile);
}

} // namespace service
