#pragma once

#include "programs/service/failure.h"

#include <QJsonObject>

namespace service {

class FileStore;
struct Item;

/// One transfer of a file, or of a folder, whose files become its child tasks.
struct Task
{
    qint64 id = 0;
    qint64 parentId = 0;
    TaskType type = TaskType::Upload;
    TaskStatus status = TaskStatus::Waiting;
    QString name;
    QString localPath;
    /// The folder into which an upload goes under its name. With 0 it is the next version of the file itemId.
    qint64 folderId = 0;
    /// The stored file or folder. With a folderId, 0 or the id reserved for a new file.
    qint64 itemId = 0;
    /// The version to download; 0 is the current one.
    qint64 version = 0;
    qint64 size = 0;
    /// The local file stays tied to the stored one (LocalCopies). A tracked download goes to the cache.
    bool tracked = false;
    /// In a conflict, the local file becomes the next version.
    bool keepLocal = false;
    /// The task does nothing itself any more: its status and size are those of its children.
    bool expanded = false;
    ErrorCode error = ErrorCode::None;
    QString message;
    qint64 time = 0;

    // Not stored: TaskQueue fills these in.
    qint64 completeSize = 0;
    qint64 speed = 0;
    qint64 fileCount = 0;
    qint64 completeCount = 0;

    bool isFolder() const { return type != TaskType::Upload && type != TaskType::Download; }
    bool isDownload() const { return type == TaskType::Download || type == TaskType::DownloadFolder; }
    void setStatus(TaskStatus newStatus, const Failure& failure = {ErrorCode::None});
};

TaskFilter listOf(TaskStatus status);
/// Whether those who use the task's file follow it one by one, rather than through its group: a download, or an
/// upload that keeps the local version.
bool isFollowed(const Task& task);

/// Uploads a local file or folder into a folder. A file of that name gets a new version; folders are merged.
Task uploadTask(const QString& localPath, const Item& folder, const QString& name);
/// Uploads a local file as the next version of a stored one.
Task updateTask(const QString& localPath, const Item& file);
/// Downloads a file or folder. What lies at \a localPath already is kept, and the download takes a free name.
Task downloadTask(const Item& item, const QString& localPath);
Task tracked(Task task);

/// The task as the pages read it: the "record" of schema/task.json.
QJsonObject toRecord(const Task& task, FileStore& files);

} // namespace service

// Its members move as they are, so that a long list of tasks grows without copying each one.
Q_DECLARE_TYPEINFO(service::Task, Q_MOVABLE_TYPE);
