#include "programs/service/store/names.h"
#include "programs/service/store/storage.h"
#include "programs/service/tasks/folder_walk.h"
#include "programs/service/tasks/staged_file.h"

#include <QDateTime>
#include <QThread>

namespace service {
namespace {

/// File times advance in ticks. Only of a file older than a tick does an unchanged stamp prove unchanged contents.
constexpr qint64 kFileClockTickMs = 15;
/// From this size on, a file that cannot fit is refused before it is copied.
constexpr qint64 kLargeFile = 1024 * 1024;

class FileUpload : public Job
{
public:
    FileUpload(const Task& task, Storage& storage)
        : m_storage(storage)
        , m_files(storage.files)
        , m_source(task.localPath)
        , m_tracked(task.tracked)
        , m_staged(stagingPathOf(task, storage), task.name)
    {
        if (const auto stamp = task.size >= kLargeFile ? os::fileStamp(m_source) : std::nullopt)
            storage.files.checkSpaceFor(stamp->size - target(task, knownCopy()).value_or(Item()).size);
    }

    void work(Progress& progress) override
    {
        if (!m_stamp) {
            m_stamp = os::fileStamp(m_source);
            if (!m_stamp && m_tracked && errno == ENOENT)
                return;
            if (!m_stamp)
                throw Failure::ofFile(m_source);
            if (std::abs(QDateTime::currentMSecsSinceEpoch() - m_stamp->modifiedNs / 1'000'000) < kFileClockTickMs)
                QThread::msleep(kFileClockTickMs);
        }
        try {
            const auto before = os::fileStamp(m_source);
            if (!before && errno == ENOENT)
                throw Failure::ofFile(m_source, ENOENT);
            m_whole = before == m_stamp && m_staged.copyFrom(m_source, progress) && os::fileStamp(m_source) == m_stamp;
        } catch (const Failure& failure) {
            // A synced file that was deleted meanwhile goes from the cloud with the folder's next look; any other
            // upload fails at once, with the reason.
            if (failure.code != ErrorCode::NotFound || !m_tracked)
                throw;
            m_whole = false;
            return;
        }
        // The copy takes its place among the contents here, and not in the commit, which is the answering thread's.
        if (m_whole && !m_claim) {
            const QString& hash = m_staged.content().hash;
            m_claim.emplace(m_files, hash);
            m_staged.publishAsContent(m_files.contentPath(hash));
        }
    }

    QString stagedPath() const override
    {
        return m_claim ? m_files.contentPath(m_staged.content().hash) : m_staged.path();
    }

    // The copy is checked against the file's stamp again, so that keeping the local version of a large file need not
    // copy it once more, unless it changed since.
    bool outlastsConflict() const override { return true; }
    bool changesOnlyTheStore() const override { return true; }

    Result finish(Task& task) override
    {
        // Looking once more keeps an older state of the file from overtaking a newer one.
        const auto stamp = os::fileStamp(m_source);
        if (!stamp && m_tracked)
            return {Result::Obsolete};
        if (!stamp && errno == ENOENT)
            throw Failure::ofFile(m_source, ENOENT);
        if (!m_whole || (stamp && stamp != m_stamp))
            return {Result::Again};

        FileStore& files = m_storage.files;
        const Content& content = m_staged.content();
        const auto copy = knownCopy();
        auto file = target(task, copy, false);
        if (!file && task.folderId != 0) {
            // Mostly a new name in its folder. The index of places refuses one that is taken, which spares looking for
            // it first, file after file. A file of that name may also hold these bytes already, and need no room.
            try {
                return stored(task, files.createFileIn(task.folderId, task.name, content, task.itemId));
            } catch (const Failure& failure) {
                if (failure.code != ErrorCode::NameTaken && failure.code != ErrorCode::QuotaExceeded)
                    throw;
                file = files.findChild(task.folderId, task.name);
            }
        }
        if (!file || file->isFolder) {
            file = files.createFileIn(task.folderId, task.name, content, task.itemId);
        } else if (file->hash != content.hash) {
            const qint64 base = copy && copy->itemId == file->id ? copy->version : 0;
            if (m_tracked && base != file->version && !task.keepLocal) {
                if (base == 0 || files.version(*file, base).content.hash != content.hash)
                    throw Failure::conflict(m_source);
                // An old copy that was saved without a change.
                m_storage.copies.record({m_source, file->id, base, *m_stamp});
                return {Result::Obsolete};
            }
            file = files.addVersion(*file, content);
        }
        return stored(task, *file);
    }

private:
    Result stored(Task& task, const Item& file)
    {
        task.itemId = file.id;
        task.size = file.size;
        if (m_tracked)
            m_storage.copies.record({m_source, file.id, file.version, *m_stamp});
        m_storage.database.afterCommit([this] { m_claim->markUsed(); });
        // Its place among the contents was synced with its bytes.
        return {Result::Done};
    }

    std::optional<LocalCopy> knownCopy() const { return m_tracked ? m_storage.copies.find(m_source) : std::nullopt; }

    /// The item whose place the upload takes; unless \a byName, only when the task or the local copy names it.
    std::optional<Item> target(const Task& task, const std::optional<LocalCopy>& copy, bool byName = true) const
    {
        if (task.folderId == 0)
            return m_storage.files.file(task.itemId);
        const auto known = copy ? m_storage.files.find(copy->itemId) : std::nullopt;
        return known || !byName ? known : m_storage.files.findChild(task.folderId, task.name);
    }

    Storage& m_storage;
    /// What work() may use of the Storage.
    FileStore& m_files;
    const QString m_source;
    const bool m_tracked;
    StagedFile m_staged;
    std::optional<os::FileStamp> m_stamp;
    bool m_whole = false;
    std::optional<ContentClaim> m_claim;
};

class FolderUpload : public Job
{
public:
    FolderUpload(const Task& task, Storage& storage)
        : m_storage(storage)
        , m_source(task.localPath)
        , m_excluded(storage.folder)
    {
    }

    void work(Progress& progress) override { m_entries = walkFolder(m_source, m_excluded, progress.stop); }
    bool changesOnlyTheStore() const override { return true; }

    Result finish(Task& task) override
    {
        FileStore& files = m_storage.files;
        const Item top = files.ensureFolder(files.folder(task.folderId), task.name);
        task.itemId = top.id;

        Result result;
        QHash<QString, Item> folders{{m_source, top}};
        for (const LocalEntry& entry : std::as_const(m_entries)) {
            const QString path = m_source + '/' + entry.path;
            const Item parent = folders.value(folderOf(path));
            if (entry.isFolder) {
                folders.insert(path, files.ensureFolder(parent, nameOf(path)));
            } else {
                result.children << Task{.name = nameOf(path),
                                        .localPath = path,
                                        .folderId = parent.id,
                                        .size = entry.stamp.size,
                                        .tracked = task.tracked};
            }
        }
        return result;
    }

private:
    Storage& m_storage;
    const QString m_source;
    const QString m_excluded;
    QVector<LocalEntry> m_entries;
};

} // namespace

std::unique_ptr<Job> createUploadJob(const Task& task, Storage& storage)
{
    if (task.isFolder())
        return std::make_unique<FolderUpload>(task, storage);
    return std::make_unique<FileUpload>(task, storage);
}

} // namespace service
