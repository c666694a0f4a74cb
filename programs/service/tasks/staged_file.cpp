#include "programs/service/tasks/staged_file.h"

#include "platform/os/local_file.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QThread>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace service {

/// SHA-256 by OpenSSL, which is several times as fast as QCryptographicHash.
class Hasher
{
public:
    Hasher()
    {
        static const EVP_MD* const algorithm = EVP_MD_fetch(nullptr, "SHA256", nullptr);
        EVP_DigestInit_ex(m_context.get(), algorithm, nullptr);
    }

    void add(const char* data, size_t size) { EVP_DigestUpdate(m_context.get(), data, size); }

    QString result()
    {
        char digest[EVP_MAX_MD_SIZE];
        unsigned size = 0;
        if (!EVP_DigestFinal_ex(m_context.get(), reinterpret_cast<unsigned char*>(digest), &size))
            throw Failure{ErrorCode::Failed, QObject::tr("The file's checksum cannot be computed.")};
        return QByteArray(digest, size).toHex();
    }

private:
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> m_context{EVP_MD_CTX_new(), &EVP_MD_CTX_free};
};

namespace {

constexpr qint64 kChunkSize = 128 * 1024;
/// A file from this size on is read in larger pieces, hashed beside the copy rather than after each piece, and handed
/// to the disk as it is written, so that the sync before it is published waits only for its end.
constexpr qint64 kLargeFile = 4 * 1024 * 1024;
constexpr qint64 kLargeChunkSize = 1024 * 1024;
constexpr qint64 kWritebackStep = 8 * 1024 * 1024;
/// A file from this size on that the kernel copied is synced as soon as the copy ends, while its last pieces are still
/// hashed: its sync costs little beside its copy, and the sync of its batch then finds nothing left to wait for.
constexpr qint64 kSyncedAlone = 64 * 1024 * 1024;
constexpr qint64 kChunksPerSecondWhenLimited = 20;
/// What a copy leaves free on its disk: room for the store's records to grow, its write-ahead log included, so that a
/// full disk never keeps the service from recording a failure, removing files to make room, or starting again.
constexpr qint64 kDiskReserve = 8 * 1024 * 1024;

/// Unlike QFile, it keeps the system's reason for a failure.
class OpenFile
{
public:
    OpenFile(const QString& path, int flags, const QString& shownName)
        : m_shownName(shownName)
        , m_descriptor(checked(::open(QFile::encodeName(path), flags | O_CLOEXEC | O_NONBLOCK, 0666)))
    {
    }
    ~OpenFile() { ::close(m_descriptor); }
    Q_DISABLE_COPY_MOVE(OpenFile)

    qint64 read(char* data, qint64 size, qint64 offset) { return checked(::pread(m_descriptor, data, size, offset)); }

    qint64 size() const
    {
        struct stat status = {};
        return ::fstat(m_descriptor, &status) == 0 ? qint64(status.st_size) : 0;
    }

    /// Whether the file was deleted since it was opened: it can still be read to its end, which is no use.
    bool removed() const
    {
        struct stat status = {};
        return ::fstat(m_descriptor, &status) == 0 && status.st_nlink == 0;
    }

    /// Free bytes on the file's disk, for this user.
    qint64 available() const
    {
        struct statvfs disk = {};
        checked(::fstatvfs(m_descriptor, &disk));
        return qint64(disk.f_bavail) * qint64(disk.f_frsize);
    }

    void write(const char* data, qint64 size, qint64 offset)
    {
        for (qint64 written = 0; written < size;)
            written += checked(::pwrite(m_descriptor, data + written, size - written, offset + written));
    }

    /// Up to \a size bytes from \a from, at the same offset, copied by the kernel. Empty where the file systems leave
    /// the copy to this process.
    std::optional<qint64> copyFrom(const OpenFile& from, qint64 offset, qint64 size)
    {
        loff_t in = offset;
        loff_t out = offset;
        const ssize_t copied = ::copy_file_range(from.m_descriptor, &in, m_descriptor, &out, size_t(size), 0);
        if (copied < 0 && (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP))
            return std::nullopt;
        return checked(copied);
    }

    /// The whole file for reading where it lies, or null.
    const char* map(qint64 size) const
    {
        void* mapped = ::mmap(nullptr, size_t(size), PROT_READ, MAP_SHARED, m_descriptor, 0);
        if (mapped == MAP_FAILED)
            return nullptr;
        ::madvise(mapped, size_t(size), MADV_SEQUENTIAL);
        return static_cast<const char*>(mapped);
    }

    /// Has the disk begin to write what lies there, without waiting for it. Only a hint: the sync still decides.
    void startWriteback(qint64 offset, qint64 size) const
    {
        ::sync_file_range(m_descriptor, offset, size, SYNC_FILE_RANGE_WRITE);
    }

    void sync() const
    {
        if (::fsync(m_descriptor) != 0)
            throw Failure::notSynced();
    }

private:
    qint64 checked(qint64 result) const
    {
        if (result < 0)
            throw Failure::ofFile(m_shownName);
        return result;
    }

    const QString m_shownName;
    const int m_descriptor;
};

/// Hashes, on a thread of its own and in the order they come, pieces that stay untouched until they are hashed. It
/// hashes all it was given before it goes.
class HashingThread
{
public:
    explicit HashingThread(Hasher& hasher)
        : m_hasher(hasher)
        , m_thread([this] { work(); })
    {
    }
    ~HashingThread()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_ending = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }
    Q_DISABLE_COPY_MOVE(HashingThread)

    void add(const char* data, size_t size)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_pieces.emplace_back(data, size);
        }
        m_changed.notify_all();
    }

    /// Until at most \a count pieces wait.
    void waitUntilAtMost(size_t count)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_pieces.size() + (m_hashing ? 1 : 0) <= count; });
    }

private:
    void work()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_changed.wait(lock, [&] { return m_ending || !m_pieces.empty(); });
            if (m_pieces.empty())
                return;
            const auto [data, size] = m_pieces.front();
            m_pieces.pop_front();
            m_hashing = true;
            lock.unlock();
            m_hasher.add(data, size);
            lock.lock();
            m_hashing = false;
            m_changed.notify_all();
        }
    }

    Hasher& m_hasher;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::pair<const char*, size_t>> m_pieces;
    bool m_hashing = false;
    bool m_ending = false;
    std::thread m_thread;
};

// The kernel copies, as cp does, while the bytes are hashed where they lie: for a source that never changes, these are
// the bytes that were copied. Empty once the file systems leave the rest of the copy to this process.
std::optional<bool> copyUnchanging(const QString& source, OpenFile& from, OpenFile& to, Hasher& hasher,
                                   Content& content, Progress& progress, const QString& shownName)
{
    const qint64 size = from.size();
    const char* const mapped = from.map(size);
    if (!mapped)
        return std::nullopt;
    const auto unmap = qScopeGuard([&] { ::munmap(const_cast<char*>(mapped), size_t(size)); });
    std::optional<bool> result;
    {
        HashingThread hashing(hasher);
        qint64 writtenBack = content.size;
        while (!result && !progress.stop) {
            if (from.removed()) {
                if (QFileInfo::exists(source))
                    return false;
                throw Failure::ofFile(shownName, ENOENT);
            }
            const qint64 wanted = std::min(kWritebackStep, size - content.size);
            if (wanted == 0) {
                result = true;
                break;
            }
            if (to.available() - wanted < kDiskReserve)
                throw Failure::diskFull();
            const std::optional<qint64> copied = to.copyFrom(from, content.size, wanted);
            if (!copied)
                break;
            if (*copied == 0)
                throw Failure::ofFile(shownName, EIO);
            hashing.add(mapped + content.size, size_t(*copied));
            progress.bytes = content.size += *copied;
            to.startWriteback(writtenBack, content.size - writtenBack);
            writtenBack = content.size;
        }
        if (progress.stop && !result)
            result = false;
        if (result && *result && size >= kSyncedAlone)
            to.sync();
    }
    if (result && *result)
        content.hash = hasher.result();
    return result;
}

} // namespace

StagedFile::StagedFile(const QString& path, const QString& shownName)
    : m_path(path)
    , m_shownName(shownName)
{
}

StagedFile::~StagedFile()
{
    if (m_exists)
        QFile::remove(m_path);
}

void StagedFile::discard()
{
    if (std::exchange(m_exists, false))
        QFile::remove(m_path);
}

bool StagedFile::copyFrom(const QString& source, Progress& progress, Source kind)
{
    if (!m_content.hash.isEmpty())
        return true;
    // Made and ended here, beside the copy, rather than where the file is staged and let go.
    if (!m_hasher)
        m_hasher = std::make_unique<Hasher>();
    const auto hashed = qScopeGuard([this] {
        if (!m_content.hash.isEmpty())
            m_hasher.reset();
    });

    OpenFile from(source, O_RDONLY, m_shownName);
    OpenFile to(m_path, O_WRONLY | (m_exists ? O_NOFOLLOW : O_CREAT | O_EXCL), m_shownName);
    m_exists = true;
    const bool large = from.size() >= kLargeFile;
    if (large && kind == Source::Unchanging && progress.speedLimit == 0) {
        if (const auto copied = copyUnchanging(source, from, to, *m_hasher, m_content, progress, m_shownName))
            return *copied;
    }
    const qint64 chunkSize = large ? kLargeChunkSize : kChunkSize;
    // A large file's pieces take turns: one is read and written while those before it are hashed.
    const int pieceCount = large ? 3 : 1;
    char small[kChunkSize];
    std::unique_ptr<char[]> pieces(large ? new char[size_t(chunkSize * pieceCount)] : nullptr);
    char* const buffer = large ? pieces.get() : small;
    std::optional<HashingThread> hashing;
    if (large)
        hashing.emplace(*m_hasher);
    qint64 writtenBack = m_content.size;
    for (int piece = 0; !progress.stop; piece = (piece + 1) % pieceCount) {
        const qint64 limit = progress.speedLimit;
        const qint64 wanted = limit > 0 ? std::min(limit / kChunksPerSecondWhenLimited + 1, chunkSize) : chunkSize;
        // A file saved anew in its place is another one, which the caller sees by its stamp and copies again.
        if (from.removed()) {
            if (QFileInfo::exists(source))
                return false;
            throw Failure::ofFile(m_shownName, ENOENT);
        }
        if (hashing)
            hashing->waitUntilAtMost(size_t(pieceCount - 1));
        char* chunk = buffer + piece * chunkSize;
        const qint64 size = from.read(chunk, wanted, m_content.size);
        if (size == 0) {
            hashing.reset();
            m_content.hash = m_hasher->result();
            return true;
        }
        if (to.available() - size < kDiskReserve)
            throw Failure::diskFull();
        to.write(chunk, size, m_content.size);
        if (hashing)
            hashing->add(chunk, size_t(size));
        else
            m_hasher->add(chunk, size);
        progress.bytes = m_content.size += size;
        if (large && m_content.size - writtenBack >= kWritebackStep) {
            to.startWriteback(writtenBack, m_content.size - writtenBack);
            writtenBack = m_content.size;
        }
        if (limit > 0)
            QThread::usleep(size * 1'000'000 / limit);
    }
    return false;
}

void StagedFile::publishReplacing(const QString& target)
{
    if (!os::renameReplacing(m_path, target))
        throw Failure::ofFile(m_shownName);
    m_exists = false;
}

void StagedFile::publishNew(const QString& target)
{
    if (!os::renameExclusive(m_path, target))
        throw Failure::ofFile(m_shownName);
    m_exists = false;
}

void StagedFile::publishAsContent(const QString& target)
{
    if (!os::renameExclusive(m_path, target)) {
        const auto present = os::fileStamp(target);
        if (!present || present->size != m_content.size)
            return publishReplacing(target);
        QFile::remove(m_path);
    }
    m_exists = false;
}

QString hashOfFile(const QString& path, const Progress& progress)
{
    OpenFile file(path, O_RDONLY, path);
    Hasher hasher;
    char chunk[kChunkSize];
    for (qint64 offset = 0; !progress.stop;) {
        const qint64 size = file.read(chunk, kChunkSize, offset);
        if (size == 0)
            return hasher.result();
        hasher.add(chunk, size);
        offset += size;
    }
    return {};
}

} // namespace service
