#include "programs/service/tasks/edit_watcher.h"

#include "platform/runtime/background.h"
#include "programs/service/store/names.h"
#include "programs/service/store/storage.h"
#include "programs/service/tasks/task_queue.h"

using namespace std::chrono_literals;

namespace service {

EditWatcher::EditWatcher(Storage& storage, TaskQueue& tasks)
    : m_storage(storage)
    , m_tasks(tasks)
{
    // Editors save in several steps.
    m_settling.setInterval(300ms);
    m_settling.setSingleShot(true);
    connect(&m_settling, &QTimer::timeout, this, guarded(this, &EditWatcher::queueEdits));
    connect(&m_watcher, &os::FolderWatcher::written, this, &EditWatcher::onWritten);
    connect(&m_watcher, &os::FolderWatcher::overflowed, this, guarded(this, &EditWatcher::scanAll));
    connect(&storage.copies, &LocalCopies::recorded, this, &EditWatcher::onRecorded);
    connect(&storage.copies, &LocalCopies::moved, this, guarded(this, &EditWatcher::scan));
    QTimer::singleShot(0, this, guarded(this, &EditWatcher::scanAll));
}

void EditWatcher::scanAll()
{
    scan(m_storage.cache.root());
}

void EditWatcher::scan(const QString& path)
{
    if (!liesBelow(path + '/', m_storage.cache.root()))
        return;
    const QVector<LocalCopy> copies = m_storage.copies.atOrBelow(path);
    QSet<QString> folders;
    for (const LocalCopy& copy : copies)
        folders << folderOf(copy.path);
    for (const QString& folder : folders)
        m_watcher.watch(folder);

    const auto findEdited = [copies] {
        QStringList edited;
        for (const LocalCopy& copy : copies) {
            if (copy.isEdited())
                edited << copy.path;
        }
        return edited;
    };
    qzr::runInBackground(this, findEdited, [this](const QStringList& edited) {
        for (const QString& path : edited)
            onWritten(path);
    });
}

void EditWatcher::onRecorded(const LocalCopy& copy)
{
    if (!liesBelow(copy.path, m_storage.cache.root()))
        return;
    m_watcher.watch(folderOf(copy.path));
    if (copy.isEdited())
        onWritten(copy.path);
}

void EditWatcher::onWritten(const QString& path)
{
    m_written << path;
    if (!m_settling.isActive())
        m_settling.start();
}

void EditWatcher::queueEdits()
{
    QVector<Task> uploads;
    for (const QString& path : std::exchange(m_written, {})) {
        const auto copy = m_storage.copies.find(path);
        if (const auto file = copy && copy->isEdited() ? m_storage.files.find(copy->itemId) : std::nullopt)
            uploads << tracked(updateTask(path, *file));
    }
    if (!uploads.isEmpty())
        m_tasks.add(uploads);
}

} // namespace service
