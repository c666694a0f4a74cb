#include "programs/service/store/names.h"
#include "programs/service/store/storage.h"
#include "programs/service/tasks/staged_file.h"

#include <QDir>

namespace service {
namespace {

void makeFolder(const QString& path)
{
    if (!QDir().mkpath(path))
        throw Failure::ofFile(path);
}

/// Copies one version out of the store, unless the file at the target is that version already.
class FileDownload : public Job
{
public:
    FileDownload(const Task& task, Storage& storage, const QString& target)
        : m_storage(storage)
        , m_target(target)
        , m_version(storage.files.version(storage.files.file(task.itemId), task.version))
        , m_staged(stagingPathOf(task, storage), task.name)
        , m_source(storage.files.contentPath(m_version.content.hash))
        , m_claim(storage.files, m_version.content.hash)
    {
    }

    void work(Progress& progress) override
    {
        if (m_foundHash.isEmpty() && (m_found = os::fileStamp(m_target)))
            m_foundHash = hashOfFile(m_target, progress);
        if (progress.stop || isThereAlready())
            return;
        if (os::fileStamp(m_source)) {
            if (!m_staged.copyFrom(m_source, progress, StagedFile::Source::Unchanging)
                || m_staged.content().hash == m_version.content.hash)
                return;
        }
        throw Failure{ErrorCode::Damaged, QObject::tr("The stored copy of “%1” is damaged.").arg(nameOf(m_target))};
    }

    QString stagedPath() const override { return m_staged.path(); }

protected:
    bool isThereAlready() const { return m_foundHash == m_version.content.hash; }
    bool targetIsAsFound() const { return os::fileStamp(m_target) == m_found; }

    Storage& m_storage;
    const QString m_target;
    const Version m_version;
    StagedFile m_staged;
    /// The file that lay at the target.
    std::optional<os::FileStamp> m_found;
    QString m_foundHash;

private:
    const QString m_source;
    /// The content stays while the copy may still read it, also when the item is removed meanwhile.
    const ContentClaim m_claim;
};

/// To a place of the person's choice. It never replaces a file.
class Export : public FileDownload
{
public:
    Export(const Task& task, Storage& storage)
        : FileDownload(task, storage, task.localPath)
    {
    }

    Result finish(Task& task) override
    {
        task.size = m_version.content.size;
        if (isThereAlready())
            return {targetIsAsFound() ? Result::Done : Result::Again};

        const QString folder = folderOf(m_target);
        task.name =
            freeName(nameOf(m_target), [&](const QString& name) { return os::nameExists(folder + '/' + name); });
        task.localPath = folder + '/' + task.name;
        // Edits of an earlier version would go nowhere.
        if (liesBelow(m_target, m_storage.versionsFolder))
            QFile::setPermissions(m_staged.path(), QFile::ReadOwner);
        m_staged.publishNew(task.localPath);
        return {Result::Done, folder + '/'};
    }
};

/// Into the cache. It replaces a file only when the store holds the same bytes as an earlier version.
class Fetch : public FileDownload
{
public:
    Fetch(const Task& task, Storage& storage)
        : FileDownload(task, storage, storage.cache.pathOf(storage.files.file(task.itemId)))
    {
    }

    Result finish(Task& task) override
    {
        const Item file = m_storage.files.file(task.itemId);
        task.name = file.name;
        task.localPath = m_storage.cache.pathOf(file);
        task.size = file.size;
        if (m_storage.cache.isCurrent(file, task.localPath))
            return {};
        if (task.localPath != m_target || file.version != m_version.number || !targetIsAsFound())
            return {Result::Again};
        if (isThereAlready()) {
            m_storage.copies.record({m_target, file.id, file.version, *m_found});
            return {};
        }
        if (m_found && !m_storage.files.hasVersionWith(file.id, m_foundHash))
            throw Failure::conflict(m_target);

        const auto stamp = backdateStagedFile();
        m_storage.copies.record({m_target, file.id, file.version, stamp});
        makeFolder(folderOf(m_target));
        if (m_found)
            m_staged.publishReplacing(m_target);
        else
            m_staged.publishNew(m_target);
        return {Result::Done, folderOf(m_target)};
    }

private:
    /// With the version's time on it, even an edit that follows at once changes the stamp.
    os::FileStamp backdateStagedFile()
    {
        QFile file(m_staged.path());
        if (file.open(QIODevice::ReadOnly))
            file.setFileTime(QDateTime::fromSecsSinceEpoch(m_version.created), QFile::FileModificationTime);
        return os::fileStamp(m_staged.path()).value_or(os::FileStamp());
    }
};

class FolderDownload : public Job
{
public:
    FolderDownload(const Task& task, Storage& storage)
        : m_target(task.tracked ? storage.cache.pathOf(storage.files.folder(task.itemId)) : task.localPath)
        , m_items(storage.files.descendants(storage.files.folder(task.itemId).id))
    {
    }

    void work(Progress&) override
    {
        makeFolder(m_target);
        for (const Descendant& descendant : m_items) {
            if (descendant.item.isFolder)
                makeFolder(m_target + '/' + descendant.path);
        }
    }

    Result finish(Task& task) override
    {
        Result result;
        for (const Descendant& descendant : m_items) {
            if (!descendant.item.isFolder) {
                result.children << downloadTask(descendant.item, m_target + '/' + descendant.path);
                result.children.last().tracked = task.tracked;
            }
        }
        return result;
    }

private:
    const QString m_target;
    const QVector<Descendant> m_items;
};

} // namespace

std::unique_ptr<Job> createDownloadJob(const Task& task, Storage& storage)
{
    if (task.isFolder())
        return std::make_unique<FolderDownload>(task, storage);
    if (task.tracked)
        return std::make_unique<Fetch>(task, storage);
    return std::make_unique<Export>(task, storage);
}

} // namespace service
