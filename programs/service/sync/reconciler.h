#pragma once

#include "programs/service/store/file_store.h"
#include "programs/service/store/local_copies.h"
#include "programs/service/tasks/folder_walk.h"
#include "programs/service/tasks/task.h"

#include <QHash>
#include <QSet>

namespace service {

struct Storage;

/// Brings a cloud folder in line with one complete walk of its local folder, in the open transaction: it makes the
/// folders, follows renames (known by their inodes) and removals, and returns the uploads of new and changed files.
/// A change is told by a file's stamp alone, so nothing here reads a file.
class Reconciler
{
public:
    struct Uploads
    {
        QVector<Task> all;
        /// Those of them that cannot have an open task yet.
        QVector<Task> unique;
        /// What cannot be stored, such as a file whose name the cloud refuses, each with why.
        QStringList refused;
    };

    /// \a queued holds the stamps of the files that are queued already, and gains those that this run queues. In a
    /// \a fresh folder, which was added since the service started, every open task is among them.
    Reconciler(Storage& storage, const QString& localFolder, qint64 cloudFolderId,
               QHash<QString, os::FileStamp>& queued, const QSet<QString>& beingWritten, bool fresh);

    Uploads run(const QVector<LocalEntry>& entries);

private:
    void loadKnown();
    bool followFolderMoves();
    void followFileMoves(const QVector<LocalEntry>& entries);
    void removeVanished();
    void addUploadOf(const QString& path, const LocalEntry& entry, Uploads& uploads);

    bool isGone(const LocalCopy& copy) const;
    /// Moves the stored item of \a copy to the place of \a to. False when that place is taken.
    bool moveStored(const LocalCopy& copy, const QString& to);
    /// The stored folder of a local one, which is made unless \a create is false; then it throws.
    Item storedFolder(const QString& path, bool create);
    bool liesInCloudFolder(const Item& item);

    Storage& m_storage;
    const QString m_root;
    const Item m_rootItem;
    QHash<QString, os::FileStamp>& m_queued;
    const QSet<QString>& m_beingWritten;
    const bool m_fresh;
    QHash<QString, LocalEntry> m_present;
    QHash<QString, LocalCopy> m_known;
    QHash<QString, Item> m_folders;
};

} // namespace service
