#include "programs/service/tasks/job.h"

#include "platform/os/local_file.h"
#include "programs/service/store/names.h"
#include "programs/service/store/storage.h"

#include <QFileInfo>

namespace service {
namespace {

bool isExport(const Task& task)
{
    return task.type == TaskType::Download && !task.tracked;
}

/// Where a rename can take the task's file from to its target: beside an export's target; for a fetch into a cache that
/// was moved onto another disk than the service's, at the top of the cache.
QString stagingFolderOf(const Task& task, const Storage& storage)
{
    if (isExport(task))
        return folderOf(task.localPath);
    const QString cache = storage.cache.root();
    if (task.isDownload() && QFileInfo(cache).isDir() && !os::onOneFileSystem(storage.stagingFolder, cache))
        return cache;
    return storage.stagingFolder;
}

} // namespace

std::unique_ptr<Job> createJob(const Task& task, Storage& storage)
{
    removeLeftovers(task, storage);
    return task.isDownload() ? createDownloadJob(task, storage) : createUploadJob(task, storage);
}

QString stagingPathOf(const Task& task, const Storage& storage)
{
    return stagingFolderOf(task, storage) + '/' + stagingName(task.id);
}

void removeLeftovers(const Task& task, const Storage& storage)
{
    const QString staged = stagingPathOf(task, storage);
    if (!liesBelow(staged, storage.stagingFolder))
        QFile::remove(staged);
}

} // namespace service
