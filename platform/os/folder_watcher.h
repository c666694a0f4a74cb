#pragma once

#include <QHash>
#include <QObject>

namespace os {

/// Tells which entry of a watched folder changed, and when its writer is done; QFileSystemWatcher tells neither.
class FolderWatcher : public QObject
{
    Q_OBJECT

public:
    explicit FolderWatcher(QObject* parent = nullptr);
    ~FolderWatcher() override;

    /// Sub-folders are not included. A folder that was renamed must be named here again.
    bool watch(const QString& folder);
    enum class Below { Unwatched, Kept };
    /// Stops watching \a folder, and unless told otherwise the watched folders below it. Notices of a folder that is
    /// no longer watched are dropped, also those that came before and were not read yet.
    void unwatch(const QString& folder, Below below = Below::Unwatched);

signals:
    /// A writer closed this file, a file or folder was moved here, or a folder was made here.
    void written(const QString& path);
    /// A file of the folder is being written to, and is not whole yet.
    void writing(const QString& path);
    /// A file or folder was deleted or moved away; this may be the watched folder itself.
    void removed(const QString& path);
    /// Changes were missed: look at everything again.
    void overflowed();

private:
    void readEvents();

    const int m_descriptor;
    QHash<int, QString> m_folders;
};

} // namespace os
