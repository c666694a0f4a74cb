#include "programs/service/tasks/job.h"

#include "programs/service/store/names.h"
#include "programs/service/store/storage.h"

namespace service {
namespace {

bool isExport(const Task& task)
{
    return task.type == TaskType::Download && !task.tracked;
}

} // namespace

std::unique_ptr<Job> createJob(const Task& task, Storage& storage)
{
    removeLeftovers(task, storage);
    return task.isDownload() ? createDownloadJob(task, storage) : createUploadJob(task, storage);
}

QString stagingPathOf(const Task& task, const Storage& storage)
{
    return (isExport(task) ? folderOf(task.localPath) : storage.stagingFolder) + '/' + stagingName(task.id);
}

void removeLeftovers(const Task& task, const Storage& storage)
{
    if (isExport(task))
        QFile::remove(stagingPathOf(task, storage));
}

} // namespace service
