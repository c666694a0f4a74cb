/*
 * Makes the tasks that TaskQueue stores and turns a task into the JSON record that the pages read.
 * The builders set only what tells one transfer from another and leave the rest at Task's
 * defaults; TaskQueue::add then sets the status and the table gives the id. Progress is not known
 * here, so a record shows zeros for it unless the queue filled it in beforehand.
 */
#include "programs/service/tasks/task.h"

#include "platform/os/local_file.h"
#include "programs/service/store/file_store.h"
#include "programs/service/store/names.h"

#include <QDateTime>
#include <QFileInfo>

namespace service {
namespace {

qint64 sizeOfFile(const QString& path)
{
    return os::fileStamp(path).value_or(os::FileStamp()).size;
}

} // namespace

// Code and message are overwritten each time, so a retry without a failure clears the old error.
void Task::setStatus(TaskStatus newStatus, const Failure& failure)
{
    status = newStatus;
    error = failure.code;
    message = failure.message;
    time = QDateTime::currentSecsSinceEpoch();
}

TaskFilter listOf(TaskStatus status)
{
    // Waiting, Running and Paused all count as Active, which is why Clear leaves them alone.
    return status == TaskStatus::Finished ? TaskFilter::Finished
           : status == TaskStatus::Error  ? TaskFilter::Failed
                                          : TaskFilter::Active;
}

bool isFollowed(const Task& task)
{
    return task.type == TaskType::Download || task.keepLocal;
}

Task uploadTask(const QString& localPath, const Item& folder, const QString& name)
{
    checkName(name);
    // For a folder this size is provisional: summarize replaces it with its children's total.
    return {.type = QFileInfo(localPath).isDir() ? TaskType::UploadFolder : TaskType::Upload,
            .name = name,
            .localPath = localPath,
            .folderId = folder.id,
            .size = sizeOfFile(localPath)};
}

Task updateTask(const QString& localPath, const Item& file)
{
    // The type stays Upload and folderId 0, which makes this a new version of itemId.
    return {.name = file.name, .localPath = localPath, .itemId = file.id, .size = sizeOfFile(localPath)};
}

Task downloadTask(const Item& item, const QString& localPath)
{
    return {.type = item.isFolder ? TaskType::DownloadFolder : TaskType::Download,
            .name = nameOf(localPath),
            .localPath = localPath,
            .itemId = item.id,
            .size = item.size};
}

Task tracked(Task task)
{
    // Lets addOne reuse an open task for the same path.
    task.tracked = true;
    return task;
}

QJsonObject toRecord(const Task& task, FileStore& files)
{
    const auto item = files.find(task.itemId);
    // An upload whose item is not found takes its group from the target folder, and its fileId
    // stays empty.
    const auto place = item ? item : files.find(task.folderId);
    // Ids are strings because readers that keep JSON numbers as doubles would round those above
    // 2^53.
    return {
        {taskField::taskId, QString::number(task.id)},
        {taskField::parentTaskId, QString::number(task.parentId)},
        {taskField::type, static_cast<int>(task.type)},
        {taskField::status, static_cast<int>(task.status)},
        {taskField::fileName, task.name},
        {taskField::localPath, task.localPath},
        {taskField::groupId, place ? QString::number(place->groupId) : QString()},
        {taskField::fileId, item ? QString::number(item->id) : QString()},
        {taskField::fileSize, task.size},
        {taskField::completeSize, task.completeSize},
        {taskField::speed, task.speed},
        {taskField::fileCount, task.fileCount},
        {taskField::completeCount, task.completeCount},
        {taskField::errorCode, static_cast<int>(task.error)},
        {taskField::errorMessage, task.message},
        {taskField::time, task.time},
        {taskField::exported, task.isDownload() && !task.tracked},
        {taskField::hasChildren, task.expanded},
    };
}

} // namespace service
