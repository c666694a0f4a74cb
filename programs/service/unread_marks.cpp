#include "programs/service/unread_marks.h"

#include "programs/service/service.h"

namespace service {

UnreadMarks::UnreadMarks(Service& service)
    : m_service(service)
{
    const auto marks =
        service.storage.database.rows("SELECT type, detail FROM marks", {}, [](const Database::Row& row) {
            return qMakePair(row.value(0).toString(), row.value(1).toString());
        });
    m_marks = {marks.cbegin(), marks.cend()};

    connect(&service.tasks, &TaskQueue::changed, this, guarded(this, &UnreadMarks::onTasksChanged));
    connect(&service.syncFolders, &SyncFolders::failed, this, guarded(this, &UnreadMarks::onSyncFolderFailed));
    connect(&service.server, &cloud::Server::clientCountChanged, this, [this](int count) {
        if (count == 0)
            m_transferWindowShown = false;
    });
}

bool UnreadMarks::has(const QString& type) const
{
    return std::any_of(m_marks.cbegin(), m_marks.cend(), [&](const auto& mark) { return mark.first == type; });
}

void UnreadMarks::set(const QString& type, const QString& detail)
{
    // A key of the table cannot be null, which a null text would be.
    const QPair<QString, QString> mark(type, detail.isNull() ? QStringLiteral("") : detail);
    // Most reports repeat a mark that is there already, and a commit waits for the disk.
    if (m_marks.contains(mark))
        return;
    m_service.storage.database.run("INSERT INTO marks VALUES (?, ?) ON CONFLICT DO NOTHING", {mark.first, mark.second});
    m_marks.insert(mark);
}

void UnreadMarks::clear(const QString& type, const QString& detail)
{
    if (detail.isEmpty())
        m_service.storage.database.run("DELETE FROM marks WHERE type = ?", {type});
    else
        m_service.storage.database.run("DELETE FROM marks WHERE type = ? AND detail = ?", {type, detail});
    for (auto mark = m_marks.begin(); mark != m_marks.end();) {
        if (mark->first == type && (detail.isEmpty() || mark->second == detail))
            mark = m_marks.erase(mark);
        else
            ++mark;
    }
}

// The person who looks at the transfers sees them end.
void UnreadMarks::onTasksChanged(const TaskChanges& changes)
{
    if (m_transferWindowShown)
        return;
    for (const qint64 id : changes.topLevel) {
        // Most reports come while both marks are there already.
        if (m_marks.contains(qMakePair(QString(kFileTransfer), QString(kTransferFailed)))
            && m_marks.contains(qMakePair(QString(kFileTransfer), QString(kTransferFinished))))
            return;
        const auto task = m_service.tasks.find(id);
        if (task && task->status == TaskStatus::Error)
            set(kFileTransfer, kTransferFailed);
        else if (task && task->status == TaskStatus::Finished)
            set(kFileTransfer, kTransferFinished);
    }
}

void UnreadMarks::onSyncFolderFailed(const SyncFolder&)
{
    set(kSyncFolder);
}

} // namespace service
