/*
 * Copies or moves a file, link or folder on a thread of its own while the calling thread runs an
 * event loop. The two share a Worker: its atomic members serve the progress timer, and questions
 * about existing files go to the calling thread while the worker waits. Worker::transfer() decides
 * for one item and is called again by transferFolder() for each child; a move tries a rename
 * first, and otherwise copies and then removes. File system errors that throw end in Failed.
 */
#include "platform/os/file_operation.h"

#include "platform/os/save_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace os {
namespace {

// The standard library's paths keep names that are not valid UTF-8, which QString would not.
namespace fs = std::filesystem;
using Answer = FileOperation::Answer;
using Result = FileOperation::Result;

constexpr int kChunkSize = 1024 * 1024;
/// Small enough for progress and cancelling to follow closely.
constexpr size_t kKernelChunkSize = 8 * 1024 * 1024;
constexpr int kProgressIntervalMs = 50;

// Cleaning turns "/a/b/" into "/a/b"; with the slash left on, filename() would be empty and the
// item would lose its name at the destination.
fs::path toPath(const QString& path)
{
    return QFile::encodeName(QDir::cleanPath(QDir().absoluteFilePath(path))).toStdString();
}

QString toQString(const fs::path& path)
{
    return QFile::decodeName(path.c_str());
}

/// Of the entry itself, not of what a link leads to.
fs::file_type typeOf(const fs::path& path)
{
    std::error_code ignored;
    return fs::symlink_status(path, ignored).type();
}

// Links count as nothing and are not followed, so a link to a folder above cannot make this run
// forever. A folder that cannot be read throws; in run() that ends the operation before anything
// has changed.
qint64 sizeOf(const fs::path& path)
{
    qint64 size = typeOf(path) == fs::file_type::regular ? fs::file_size(path) : 0;
    if (typeOf(path) == fs::file_type::directory) {
        for (const fs::path& child : fs::directory_iterator(path))
            size += sizeOf(child);
    }
    return size;
}

/// With the links among its folders resolved.
fs::path realPlace(const fs::path& path)
{
    // The last name is not resolved, so that a link is itself copied or moved. The parents need
    // not all exist yet.
    return fs::weakly_canonical(path.parent_path()) / path.filename();
}

/// A private folder beside a target, in which the new file is made before it takes the target's name.
class Staging
{
public:
    // Being beside the target lets the finished file take its place by a rename, so that the
    // target is never seen half written. mkdtemp() fills in the six X in place.
    explicit Staging(const fs::path& target)
    {
        std::string folder = target.parent_path() / ".narvbox-XXXXXX";
        if (!::mkdtemp(folder.data()))
            throw fs::filesystem_error("mkdtemp", std::error_code(errno, std::generic_category()));
        m_folder = folder;
    }

    ~Staging()
    {
        std::error_code ignored;
        // After a success only the empty folder is left; after a failure the unfinished file goes
        // with it. Errors are ignored, as a destructor must not throw.
        fs::remove_all(m_folder, ignored);
    }

    Q_DISABLE_COPY_MOVE(Staging)

    fs::path file() const { return m_folder / "incoming"; }

private:
    fs::path m_folder;
};

/// The work itself. The atomic members are what the calling thread shares with it.
class Worker
{
public:
    std::atomic<qint64> bytesDone = 0;
    std::atomic<qint64> bytesInAll = 0;
    std::atomic_bool cancelled = false;

    Worker(bool move, bool syncEachFile, std::function<Answer(const QString&)> ask)
        : m_move(move)
        , m_syncEachFile(syncEachFile)
        , m_ask(std::move(ask))
    {
    }

    Result run(const fs::path& source, const fs::path& destination)
    try {
        const fs::path from = realPlace(source);
        const fs::path to = realPlace(fs::is_directory(destination) ? destination / source.filename() : destination);
        // Holds when the whole source path begins the target's, or equals it. Names are compared
        // whole: from /a/b, the target /a/b/c/b is refused and /a/bc is not.
        if (std::ranges::mismatch(from, to).in1 == from.end())
            return Result::IntoItself;
        if (typeOf(from) == fs::file_type::not_found)
            return Result::Failed;
        bytesInAll = sizeOf(from);
        fs::create_directories(to.parent_path());
        return transfer(from, to);
    } catch (const fs::filesystem_error&) {
        return Result::Failed;
    }

private:
    static bool goesOn(Result result) { return result == Result::Done || result == Result::Skipped; }

    Result transfer(const fs::path& from, const fs::path& to)
    {
        if (cancelled)
            return Result::Cancelled;
        const bool isFolder = typeOf(from) == fs::file_type::directory;
        const bool taken = typeOf(to) != fs::file_type::not_found;
        // A file never replaces a folder, nor a folder a file. Two folders are merged without a
        // question; questions arise only for what is inside.
        if (taken && isFolder != (typeOf(to) == fs::file_type::directory))
            return Result::Failed;
        if (taken && isFolder)
            return transferFolder(from, to);
        if (taken) {
            // Replacing a file with a link to itself would lose it.
            if (std::error_code ignored; typeOf(from) == fs::file_type::symlink && fs::canonical(from, ignored) == to)
                return Result::Failed;
            if (const Answer answer = ask(to); answer == Answer::Cancel) {
                return Result::Cancelled;
            } else if (answer == Answer::Skip) {
                // Skipped bytes count as done, so that progress can still reach the total.
                bytesDone += sizeOf(from);
                return Result::Skipped;
            }
        }
        if (m_move && moveByRenaming(from, to))
            return Result::Done;
        return isFolder ? transferFolder(from, to) : transferFile(from, to);
    }

    Answer ask(const fs::path& existing)
    {
        if (m_replaceAll)
            return Answer::Replace;
        const Answer answer = m_ask(toQString(existing));
        // ReplaceAll is remembered for the rest of the operation. This first time it works as
        // Replace, since transfer() looks only for Cancel and Skip.
        m_replaceAll = answer == Answer::ReplaceAll;
        return answer;
    }

    /// False when the item must be copied, as between two disks.
    bool moveByRenaming(const fs::path& from, const fs::path& to)
    {
        const qint64 size = sizeOf(from);
        std::error_code error;
        fs::rename(from, to, error);
        // Renaming one name of a file to another of its names succeeds and does nothing.
        if (error || typeOf(from) != fs::file_type::not_found)
            return false;
        bytesDone += size;
        return true;
    }

    Result transferFolder(const fs::path& from, const fs::path& to)
    {
        const bool created = fs::create_directory(to);
        std::error_code ignored; // Some disks keep no permissions.
        const fs::perms permissions = fs::status(from).permissions();
        // The owner may write while the children are put in, even if the source folder is
        // read-only; the source's own permissions follow at the end.
        if (created)
            fs::permissions(to, permissions | fs::perms::owner_all, ignored);

        // Listed in full first, because a move takes entries out of the folder while the loop
        // runs.
        std::vector<fs::path> children(fs::directory_iterator(from), {});
        std::ranges::sort(children);
        Result outcome = Result::Done;
        for (const fs::path& child : children) {
            const Result result = transfer(child, to / child.filename());
            if (!goesOn(result))
                return result;
            // One skipped child makes the folder Skipped all the way up, so that a move keeps the
            // source folders that still hold it.
            if (result == Result::Skipped)
                outcome = result;
        }
        if (created)
            fs::permissions(to, permissions, ignored);
        if (m_move && outcome == Result::Done)
            fs::remove(from);
        return outcome;
    }

    Result transferFile(const fs::path& from, const fs::path& to)
    {
        const Staging staging(to);
        if (typeOf(from) == fs::file_type::symlink)
            fs::copy_symlink(from, staging.file());
        else if (const Result result = copyContents(from, staging.file()); result != Result::Done)
            return result;
        fs::rename(staging.file(), to);
        // The original goes last, so an error thrown before that leaves it in place. A file's
        // contents were synced by finishCopy(), which FileOperation::run() asks for in every move.
        if (m_move) {
            syncFolder(toQString(to.parent_path()));
            fs::remove(from);
        }
        return Result::Done;
    }

    Result copyContents(const fs::path& from, const fs::path& to)
    {
        // Reading a pipe or a device might never end.
        if (typeOf(from) != fs::file_type::regular)
            return Result::Failed;
        QFile input;
        QFile output;
        if (!open(input, from, O_RDONLY) || !open(output, to, O_WRONLY | O_CREAT))
            return Result::Failed;
        if (const std::optional<Result> copied = copyInKernel(input.handle(), output.handle()))
            return *copied == Result::Done ? finishCopy(from, to, output) : *copied;
        // A read error gives -1, which is not zero and so is caught inside the loop.
        while (const qint64 size = input.read(m_chunk.data(), kChunkSize)) {
            if (cancelled)
                return Result::Cancelled;
            if (size < 0 || output.write(m_chunk.data(), size) != size)
                return Result::Failed;
            bytesDone += size;
        }
        return finishCopy(from, to, output);
    }

    /// The kernel copies without bringing the bytes here, and may share them on the disk. Nothing, with nothing
    /// written, where the file systems cannot.
    std::optional<Result> copyInKernel(int input, int output)
    {
        // With null offsets the files' own positions advance, so each call goes on where the last
        // ended: 20 MiB take at least three calls, and one more that returns 0. Only the first may
        // fall back to plain reading, as later ones have bytes written before them.
        for (bool first = true;; first = false) {
            if (cancelled)
                return Result::Cancelled;
            const ssize_t size = ::copy_file_range(input, nullptr, output, nullptr, kKernelChunkSize, 0);
            if (size == 0)
                return Result::Done;
            if (size < 0) {
                const bool unsupported = errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP;
                if (first && unsupported)
                    return std::nullopt;
                return Result::Failed;
            }
            bytesDone += size;
        }
    }

    Result finishCopy(const fs::path& from, const fs::path& to, QFile& output)
    {
        std::error_code ignored;
        // The file was made for its owner alone. It now gets the source's permissions, less the
        // set-user-ID, set-group-ID and sticky bits, which the mask drops.
        fs::permissions(to, fs::status(from).permissions() & fs::perms::all, ignored);
        fs::last_write_time(to, fs::last_write_time(from), ignored);
        if (m_syncEachFile)
            return ::fsync(output.handle()) == 0 ? Result::Done : Result::Failed;
        // The disk starts on it now, so that the caller's sync finds less to wait for.
        ::sync_file_range(output.handle(), 0, 0, SYNC_FILE_RANGE_WRITE);
        return Result::Done;
    }

    static bool open(QFile& file, const fs::path& path, int flags)
    {
        const int descriptor = ::open(path.c_str(), flags | O_CLOEXEC, S_IRUSR | S_IWUSR);
        const QIODevice::OpenMode mode = flags & O_WRONLY ? QIODevice::WriteOnly : QIODevice::ReadOnly;
        // Unbuffered, so that QFile holds nothing back when finishCopy() syncs, and closing writes
        // nothing that would change the time set there.
        return descriptor >= 0 && file.open(descriptor, mode | QIODevice::Unbuffered, QFile::AutoCloseHandle);
    }

    const bool m_move;
    const bool m_syncEachFile;
    const std::function<Answer(const QString&)> m_ask;
    bool m_replaceAll = false;
    std::vector<char> m_chunk = std::vector<char>(kChunkSize);
};

} // namespace

FileOperation::Result FileOperation::run() const
{
    if (source.isEmpty() || destination.isEmpty())
        return Result::Failed;

    QEventLoop loop;
    Worker worker(kind == Kind::Move, syncEachFile || kind == Kind::Move, [&](const QString& path) {
        Answer answer = Answer::ReplaceAll;
        if (askOverwrite) {
            // Runs in the calling thread while the worker waits. Once the work is cancelled, the
            // person is not asked any more.
            QMetaObject::invokeMethod(
                &loop, [&] { answer = worker.cancelled ? Answer::Cancel : askOverwrite(path); },
                Qt::BlockingQueuedConnection);
        }
        return answer;
    });

    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, &loop, [&] {
        // The total is 0 until the worker has measured the source, so the callback must cope with
        // that.
        if (progress && !progress(worker.bytesDone, worker.bytesInAll))
            worker.cancelled = true;
    });
    ticker.start(kProgressIntervalMs);

    Result result = Result::Failed;
    const std::unique_ptr<QThread> thread(
        QThread::create([&] { result = worker.run(toPath(source), toPath(destination)); }));
    // The signal comes from the other thread and is queued, so a worker that finishes before
    // exec() still ends the loop.
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    thread->start();
    loop.exec();

    // The loop also ends when the application quits. The worker must then stop, and may be waiting for an answer.
    worker.cancelled = true;
    // Delivers a question that is still waiting, which now answers Cancel; otherwise the two
    // threads would wait for each other. The result is read only once the thread has ended.
    while (!thread->wait(kProgressIntervalMs))
        QCoreApplication::sendPostedEvents(&loop);
    return result;
}

} // namespace os
