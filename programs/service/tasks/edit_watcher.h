#pragma once

#include "platform/os/folder_watcher.h"
#include "programs/service/store/local_copies.h"

#include <QSet>
#include <QTimer>

namespace service {

struct Storage;
class TaskQueue;

/// Queues an upload for each cached file that is edited, or was while the service did not run. It reads no contents.
class EditWatcher : public QObject
{
public:
    EditWatcher(Storage& storage, TaskQueue& tasks);

private:
    void scanAll();
    void scan(const QString& path);
    void onRecorded(const LocalCopy& copy);
    void onWritten(const QString& path);
    void queueEdits();

    Storage& m_storage;
    TaskQueue& m_tasks;
    os::FolderWatcher m_watcher;
    QSet<QString> m_written;
    QTimer m_settling;
};

} // namespace service
