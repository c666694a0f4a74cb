/*
 * Brings cloud files to local paths, uploads local ones and copies a file to a backup, answering
 * through signals. One download and one upload run at a time: m_downloadFileId marks the download
 * as taken, m_uploadTaskId or m_uploadCallId the upload. A download is followed by the service's
 * state pushes or, when downloadFileNoCache began it, by polling getTaskState; m_polling tells the
 * two apart. Start and poll replies count only while their call id is the stored one, so clearing
 * that id silences a late reply. The copying runs in the background and uses none of this state.
 */
#include "features/conflict/cloud_file_operation.h"

#include "features/conflict/conflict_helpers.h"
#include "platform/cloud/codec.h"
#include "platform/cloud/events.h"
#include "platform/os/local_file.h"
#include "platform/os/save_file.h"
#include "platform/runtime/background.h"
#include "schema/task_codes.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using narv::drel::CloudItem;
using narv::drel::FileState;

namespace KNarvBoxCloudFileOperation {
namespace {

// strerror answers in the encoding of the locale, hence the conversion from local 8-bit text.
QString systemText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

/// What is copied at a time, after which the disk is asked to begin writing it, so that the sync at the end waits
/// only for the last of it.
constexpr size_t kWritebackStep = 8 << 20;

// Starts the writing without waiting for it. The result is ignored because this only spreads the
// load: whether the bytes are durable is decided by the fsync at the end of copyWhole.
void startWriteback(QFile& partial, off_t from, off_t size)
{
    ::sync_file_range(partial.handle(), from, size, SYNC_FILE_RANGE_WRITE);
}

/// Writes \a source into \a partial, whole and durable. The kernel copies without bringing the bytes through this
/// process where the file systems let it, as cp does; otherwise they are read and written here.
bool copyWhole(QFile& source, QFile& partial)
{
    // Null offsets make the kernel use and advance the descriptors' own positions, so each round
    // goes on where the last one ended. A file of 20 MiB may take rounds of 8, 8 and 4 MiB, then
    // one that returns 0 at the end of the source. A round may also copy less than was asked,
    // which is why done grows by what was copied.
    for (off_t done = 0;;) {
        const ssize_t copied =
            ::copy_file_range(source.handle(), nullptr, partial.handle(), nullptr, kWritebackStep, 0);
        if (copied == 0)
            return ::fsync(partial.handle()) == 0;
        if (copied < 0) {
            // These four errors mean that the kernel cannot copy between these two files, so the
            // loop below takes over. Others, such as ENOSPC, would meet that loop too and end the
            // copy here, with errno left for the caller.
            if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
                return false;
            break;
        }
        startWriteback(partial, done, copied);
        done += copied;
    }
    // Where the kernel left off, the files go on by themselves.
    const off_t done = ::lseek(source.handle(), 0, SEEK_CUR);
    // QFile does not notice that the kernel moved the descriptors, so both objects are set to the
    // source's real position. If 8 MiB were copied before the kernel gave up, both go on at byte
    // 8388608; if nothing was, at 0.
    if (done < 0 || !source.seek(done) || !partial.seek(done))
        return false;
    char buffer[1 << 16];
    for (off_t written = done, writtenBack = done;;) {
        const qint64 read = source.read(buffer, sizeof buffer);
        if (read < 0)
            return false;
        if (read == 0)
            break;
        if (partial.write(buffer, read) != read)
            return false;
        written += read;
        // QFile may still hold written bytes in its own buffer, and only those that reached the
        // kernel can be written back, hence the flush first. With full reads of 64 KiB, every
        // 128th brings the difference to 8388608 and starts a step.
        if (size_t(written - writtenBack) >= kWritebackStep && partial.flush()) {
            startWriteback(partial, writtenBack, written - writtenBack);
            writtenBack = written;
        }
    }
    // The order matters: fsync covers only what the flush has handed to the kernel.
    return partial.flush() && ::fsync(partial.handle()) == 0;
}

// Both files must be open and at their start. Different sizes answer without reading; otherwise
// steps of 1 MiB are compared. A read that fails, or that gives the two files different lengths,
// counts as a difference, so doubt leads to a new copy rather than to reusing an old one.
bool sameBytes(QFile& one, QFile& other)
{
    if (one.size() != other.size())
        return false;
    constexpr qint64 kStep = 1 << 20;
    QByteArray a(kStep, Qt::Uninitialized), b(kStep, Qt::Uninitialized);
    for (;;) {
        const qint64 read = one.read(a.data(), kStep);
        if (read < 0 || other.read(b.data(), kStep) != read)
            return false;
        if (read == 0)
            return true;
        if (std::memcmp(a.constData(), b.constData(), size_t(read)) != 0)
            return false;
    }
}

/// A file without a name in the folder of \a target, which takes that name once it is whole: a kill or a full disk
/// meanwhile leaves nothing behind. Nothing where the file system makes no such files.
std::optional<int> openUnnamedBeside(const QString& target)
{
    // O_TMPFILE takes the folder, not the file, and the bytes must lie in the target's folder
    // because a link cannot cross file systems. Only the owner may read or write the result.
    const int descriptor =
        ::open(QFile::encodeName(QFileInfo(target).path()), O_TMPFILE | O_WRONLY | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (descriptor < 0)
        return std::nullopt;
    return descriptor;
}

// Gives the unnamed file its name through the link that /proc keeps for the descriptor;
// AT_SYMLINK_FOLLOW makes linkat name the file behind that link and not the link itself. linkat
// never replaces an existing name, so a target that appeared during the copying makes this fail
// with EEXIST.
bool nameUnnamed(int descriptor, const QString& target)
{
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(descriptor);
    return ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, QFile::encodeName(target).constData(), AT_SYMLINK_FOLLOW)
           == 0;
}

} // namespace

// A file that cannot be opened counts as different.
bool MoveFileTask::sameContents(const QString& path, const QString& other)
{
    QFile one(path), two(other);
    return one.open(QIODevice::ReadOnly) && two.open(QIODevice::ReadOnly) && sameBytes(one, two);
}

// The target is always bytes of its own, never a second name of the source: whatever writes the source where it lies
// must leave the backup as it was.
MoveFileTask::Result MoveFileTask::run(const QString& source, const QString& target, const QString& earlier)
{
    // The source is opened once and read through this handle, so a rename of it during the copying
    // does not disturb the copy.
    QFile input(source);
    if (!QFileInfo(source).isFile() || !input.open(QIODevice::ReadOnly))
        return {false, SrcFileNotExist, QCoreApplication::translate("MoveFileTask", "ErrorType_SrcFileNotExist"), {}};
    // An earlier backup with the same bytes spares a new one. The result then names that earlier
    // file, so callers must use the returned target and not the one they asked for.
    if (!earlier.isEmpty() && QFileInfo(earlier).isFile() && sameContents(source, earlier))
        return {true, None, {}, earlier};
    // An early answer for the plain cases. A name that appears after this check is still not
    // overwritten, as both ways of naming the copy below refuse an existing one.
    if (target.isEmpty() || os::nameExists(target))
        return {false, CopyFailed, systemText(target.isEmpty() ? EINVAL : EEXIST), {}};

    if (const std::optional<int> unnamed = openUnnamedBeside(target)) {
        QFile partial;
        // AutoCloseHandle hands the descriptor to QFile only when open succeeds; on failure it is
        // still ours to close.
        if (!partial.open(*unnamed, QIODevice::WriteOnly, QFile::AutoCloseHandle)) {
            ::close(*unnamed);
            return {false, CopyFailed, systemText(EIO), {}};
        }
        // The name comes last, after the fsync in copyWhole, so that the target's name never
        // stands for a half-written file.
        const bool written = copyWhole(input, partial) && nameUnnamed(partial.handle(), target);
        // Taken before close, which may change errno. A step of QFile can fail without setting it,
        // and 0 is then reported as EIO.
        const int error = errno;
        partial.close();
        if (!written)
            return {false, CopyFailed, systemText(error ? error : EIO), {}};
        // The fsync of the bytes does not cover the new entry in the folder, which needs a sync of
        // its own to outlast a power cut.
        os::syncFolder(QFileInfo(target).path());
        return {true, None, {}, target};
    }
    // The way for file systems without unnamed files: a visible neighbour such as
    // "a.docx.partial-4242" for process 4242, renamed once whole. Truncate clears what an earlier
    // process with the same number may have left there.
    QFile partial(target + QStringLiteral(".partial-%1").arg(::getpid()));
    const bool written = partial.open(QIODevice::WriteOnly | QIODevice::Truncate) && copyWhole(input, partial);
    const int error = errno;
    partial.close();
    if (!written || !os::renameExclusive(partial.fileName(), target)) {
        // Two steps can fail here: if the copy was written, the rename failed and errno is its
        // own; otherwise the error saved before close counts. It must be read before remove, which
        // may change it.
        const int failure = written ? errno : error;
        partial.remove();
        return {false, CopyFailed, systemText(failure ? failure : EIO), {}};
    }
    os::syncFolder(QFileInfo(target).path());
    return {true, None, {}, target};
}

NarvboxCloudFileOperation::NarvboxCloudFileOperation(QObject* parent)
    : QObject(parent)
{
    if (KCloudSvrProxy* proxy = service()) {
        connect(proxy->drelEventObject(), &KDrelEventObject::signal_notifyRecentFileStateChanged, this,
                &NarvboxCloudFileOperation::onRecentFileStateChanged);
        connect(proxy, &KCloudSvrProxy::userInfoChanged, this, &NarvboxCloudFileOperation::onServiceChanged);
    }
    // Each poll starts the timer anew for its own reply, so it must not repeat by itself.
    m_pollTimeout.setSingleShot(true);
    connect(&m_pollTimeout, &QTimer::timeout, this, &NarvboxCloudFileOperation::onGetTaskStateTimeout);
}

KCloudSvrProxy* NarvboxCloudFileOperation::service() const
{
    return conflictCloudService();
}

// Reads the running download's members, so it must be called before finishDownload clears the file
// id.
CloudItem NarvboxCloudFileOperation::downloadItem() const
{
    CloudItem item;
    item.fileId = m_downloadFileId.toStdString();
    item.taskId = m_taskId.toStdString();
    item.cache = m_downloadPath.toStdString();
    return item;
}

// Takes the single place for a download. While one runs, another request is dropped without a
// signal. The task id of the last download is cleared here, as failDownload would otherwise cancel
// that old task when the new download fails before it has one.
bool NarvboxCloudFileOperation::beginDownload(const DownloadParam& param)
{
    if (!m_downloadFileId.isEmpty())
        return false;
    m_downloadFileId = param.fileId;
    m_taskId.clear();
    m_downloadPath = param.downloadPath;
    return true;
}

// Frees the place before the signal, so that a receiver may begin the next download from within
// its slot. The task id stays, and cancelDownloadTask can still use it after the end. The flag
// alone does not mean success: a pushed DownloadFailed arrives with true, so receivers must look
// at the item's fileState.
void NarvboxCloudFileOperation::finishDownload(bool ok, CloudItem item)
{
    m_downloadFileId.clear();
    m_polling = false;
    m_downloadCallId.clear();
    m_pollCallId.clear();
    m_pollTimeout.stop();
    emit downloadFileFromCloudProgress(ok, item);
}

// The service keeps nothing of a download that failed; the task is cancelled all the same, so that it cannot finish
// later into a path that a retry may take.
void NarvboxCloudFileOperation::failDownload(FileState::type state)
{
    // The item is built first because finishDownload clears the file id that it carries.
    CloudItem item = downloadItem();
    item.fileState = state;
    if (!m_taskId.isEmpty())
        cancelTask(m_taskId);
    finishDownload(false, item);
}

void NarvboxCloudFileOperation::downloadFileFromCloud(const DownloadParam& param)
{
    if (!beginDownload(param))
        return;
    narv::drel::DownloadCloudFileArg argument;
    argument.fileid = param.fileId.toStdString();
    argument.groupid = param.groupId.toStdString();
    argument.pid = std::to_string(QCoreApplication::applicationPid());
    argument.displayName = param.displayName.toStdString();
    argument.historyid = param.historyId.toStdString();
    argument.roamingid = param.roamingId.toStdString();
    argument.extraParam = {{"bOnlyDownloadAction", "true"}, {"callFrom", "drelVersionConflict"}};
    m_downloadCallId = typedRequest<DownloadCloudFileResult>("downloadFileFromCloud", argument)
                           .through(service())
                           .send(this, &NarvboxCloudFileOperation::onRecentFileDownloadStarted);
}

void NarvboxCloudFileOperation::onRecentFileDownloadStarted(bool ok, const QString& callId,
                                                            const DownloadCloudFileResult& result)
{
    if (callId.isEmpty() || callId != m_downloadCallId)
        return;
    // Cleared before anything else, as a call id that is set tells onServiceChanged that a request
    // is still on its way.
    m_downloadCallId.clear();
    CloudItem item = downloadItem();
    // Sent for failures too, and with an item that has no task id yet. A refused start therefore
    // gives two signals: this one, then the progress signal with false.
    emit downloadStarted(ok, item);
    if (!ok || result.state != 0 || result.taskId.empty())
        return failDownload();
    m_taskId = QString::fromStdString(result.taskId);
    item.taskId = result.taskId;
    item.fileState = FileState::Downloading;
    item.progress = 0;
    emit downloadFileFromCloudProgress(true, item);
}

// A file that lies at the path already is nobody's download: it is left alone, and the download fails.
void NarvboxCloudFileOperation::downloadFileNoCache(const DownloadParam& param)
{
    if (!beginDownload(param))
        return;
    m_polling = true;
    // No task exists yet, so failDownload has nothing to cancel and only reports the failure,
    // before this method returns.
    if (os::nameExists(param.downloadPath))
        return failDownload();
    narv::drel::DownloadFileInfo file;
    file.fileId = param.fileId.toStdString();
    file.historyId = param.historyId.toStdString();
    file.downloadPath = param.downloadPath.toStdString();
    file.isDirPath = false;
    narv::drel::DownloadCloudFilesExArg argument;
    argument.fileInfo = {file};
    m_downloadCallId = typedRequest<DownloadCloudFilesExResult>("downloadCloudFilesEx", argument)
                           .through(service())
                           .send(this, &NarvboxCloudFileOperation::onNoCacheDownloadStarted);
}

void NarvboxCloudFileOperation::onNoCacheDownloadStarted(bool ok, const QString& callId,
                                                         const DownloadCloudFilesExResult& result)
{
    if (callId.isEmpty() || callId != m_downloadCallId)
        return;
    m_downloadCallId.clear();
    // One file was asked for, so only the first task id matters.
    if (!ok || result.state != 0 || result.taskIds.empty() || result.taskIds.front().empty())
        return failDownload();
    m_taskId = QString::fromStdString(result.taskIds.front());
    onGetNoCacheDownloadProgress();
}

void NarvboxCloudFileOperation::onGetNoCacheDownloadProgress()
{
    // The timer of reportRunning cannot be called back, so it may fire after the download has
    // ended; it then finds no file id and stops here.
    if (m_downloadFileId.isEmpty() || m_taskId.isEmpty())
        return;
    m_pollCallId = genericRequest("getTaskState", {{"taskId", m_taskId}})
                       .through(service())
                       .send(this, &NarvboxCloudFileOperation::onGetTaskState);
    // No call id means that no reply can be matched, so waiting for one would be pointless.
    if (m_pollCallId.isEmpty())
        return failDownload();
    m_pollTimeout.start(kPollPatienceMs);
}

void NarvboxCloudFileOperation::onGetTaskState(bool ok, const QString& callId, const DrelIpcResult& result)
{
    if (callId.isEmpty() || callId != m_pollCallId)
        return;
    m_pollCallId.clear();
    // The reply is in time; the next poll starts the timer again.
    m_pollTimeout.stop();
    if (!succeeded(ok, result))
        return failDownload();

    // A text that is no number reads as 0, as every status that the service may add reads as a running transfer.
    const auto status = static_cast<service::TaskState>(replyEntry(result, "status").toInt());
    const bool fileThere = QFileInfo(m_downloadPath).isFile();
    CloudItem item = downloadItem();
    // Keeps the service's text within a percentage: "130" gives 100, "-5" and a text that is no
    // number give 0.
    item.progress = qBound(0, replyEntry(result, "progress").toInt(), 100);
    switch (status) {
    case service::TaskState::Ended:
        // Its file may still be on its way into place: a few answers long, and no longer.
        if (fileThere)
            return succeedDownload(item);
        if (++m_missingFileCount >= kMissingFilePatience)
            return failDownload();
        return reportRunning(item);
    case service::TaskState::Done:
        // Unlike Ended, this state allows no wait: without the file at the path, the download has
        // failed.
        return fileThere ? succeedDownload(item) : failDownload();
    case service::TaskState::Failed:
        return failDownload(FileState::DownloadFailed);
    case service::TaskState::Gone:
        return failDownload(FileState::DownloadAborted);
    default:
        return reportRunning(item);
    }
}

// Sets 100 whatever the last reply said, since the file is in place by now.
void NarvboxCloudFileOperation::succeedDownload(CloudItem item)
{
    item.fileState = FileState::Downloaded;
    item.progress = 100;
    finishDownload(true, item);
}

// The next poll is set only after a reply was handled, so a slow service never has two polls of
// one download waiting.
void NarvboxCloudFileOperation::reportRunning(CloudItem item)
{
    item.fileState = FileState::Downloading;
    emit downloadFileFromCloudProgress(true, item);
    QTimer::singleShot(kPollIntervalMs, this, &NarvboxCloudFileOperation::onGetNoCacheDownloadProgress);
}

// Nothing waits when the reply came first. Otherwise the call id is dropped, so that the late
// reply is ignored, and the task is cancelled through failDownload.
void NarvboxCloudFileOperation::onGetTaskStateTimeout()
{
    if (m_pollCallId.isEmpty())
        return;
    m_pollCallId.clear();
    failDownload();
}

// A download that pushes report on hears nothing more once the service is lost, and would wait for ever: it fails, and
// is cancelled once the service is back, so that it cannot finish later into a path that a retry may take. A request
// that was on its way fails by itself.
void NarvboxCloudFileOperation::onServiceChanged()
{
    const KCloudSvrProxy* proxy = service();
    // A polled download is left out because its reply timeout ends it.
    if (proxy && !proxy->isConnected() && !m_downloadFileId.isEmpty() && !m_polling && m_downloadCallId.isEmpty())
        failDownload();
}

void NarvboxCloudFileOperation::onRecentFileStateChanged(const QVector<CloudItem>& items)
{
    for (const CloudItem& item : items) {
        const QString taskId = QString::fromStdString(item.taskId);
        // Worked out anew for each item, as handling one item, or a receiver of its signal, may
        // change the ids. Polled downloads are ignored here, or a push and a poll could both
        // report their end.
        const bool ourDownload = !m_downloadFileId.isEmpty() && !m_polling && !m_taskId.isEmpty() && taskId == m_taskId;
        // Until the start reply arrives this is the caller's id, afterwards the service's.
        const bool ourUpload = !m_uploadTaskId.isEmpty() && taskId == m_uploadTaskId;
        switch (item.fileState) {
        case FileState::Downloading:
            if (ourDownload)
                emit downloadFileFromCloudProgress(true, item);
            break;
        case FileState::DownloadFailed:
        case FileState::Downloaded:
        case FileState::DownloadAborted:
            if (ourDownload)
                finishDownload(true, item);
            break;
        case FileState::Uploading:
            if (ourUpload)
                emit uploadFileFromCloudProgress(true, item);
            break;
        case FileState::UploadFailed:
        case FileState::Uploaded:
        case FileState::UploadAborted:
        case FileState::UploadRejected:
            if (ourUpload) {
                m_uploadTaskId.clear();
                emit uploadFileFromCloudProgress(true, item);
            }
            break;
        default:
            break;
        }
    }
}

void NarvboxCloudFileOperation::uploadFileToCloud(const UploadParam& param)
{
    // Both are needed: when the caller gives an empty task id, only the call id shows that an
    // upload is starting.
    if (!m_uploadTaskId.isEmpty() || !m_uploadCallId.isEmpty())
        return;
    // Set before the request goes out, so that states pushed ahead of the reply are already
    // recognised.
    m_uploadTaskId = param.taskId;
    m_uploadCancelled = false;
    narv::drel::UploadFileArg argument;
    argument.filePath = param.filePath.toStdString();
    // Made whole rather than assigned from a literal, which the optimising compiler misreads as an overflow here.
    argument.fileVersion = std::string(1, '0');
    argument.appointTadkId = param.taskId.toStdString();
    argument.force = param.force;
    argument.roamingUpload = param.roamingUpload;
    argument.source = param.source.toStdString();
    argument.extraParam = {{"ignoreConflict", param.ignoreConflict ? "true" : "false"}};
    m_uploadCallId = typedRequest<UploadFileResult>("uploadFileToCloud", argument)
                         .through(service())
                         .send(this, &NarvboxCloudFileOperation::onRecentFileuploadStarted);
}

// The service may give the upload an id of its own; from then on its states are followed under that one.
void NarvboxCloudFileOperation::onRecentFileuploadStarted(bool ok, const QString& callId,
                                                          const UploadFileResult& result)
{
    if (callId.isEmpty() || callId != m_uploadCallId)
        return;
    m_uploadCallId.clear();
    // Read and reset in one step, so that the cancellation does not carry over to the next upload.
    const bool cancelled = std::exchange(m_uploadCancelled, false);
    if (!ok || result.state != 0 || result.taskId.empty()) {
        failUpload(m_uploadTaskId);
    } else {
        m_uploadTaskId = QString::fromStdString(result.taskId);
        // Only now is the service's own id known. If the caller gave "a" and the service answers
        // "b", cancelUpload has cancelled "a" and this cancels "b".
        if (cancelled) {
            cancelTask(m_uploadTaskId);
            m_uploadTaskId.clear();
        }
    }
    // Sent even when the start failed, because cancelUpload returned false and its caller waits
    // for this signal.
    if (cancelled)
        emit uploadCancelled();
}

// The id that the dialog was given may not be the one that the service runs the upload under.
bool NarvboxCloudFileOperation::cancelUpload()
{
    // True means that the cancellation is finished, also when no upload runs, as an empty id sends
    // nothing. False means that the start reply is still awaited: the place stays taken, and
    // uploadCancelled follows with that reply.
    cancelTask(m_uploadTaskId);
    if (!m_uploadCallId.isEmpty()) {
        m_uploadCancelled = true;
        return false;
    }
    m_uploadTaskId.clear();
    return true;
}

// The signal's false marks an upload that did not start; a failure that the service pushes later
// comes with true.
void NarvboxCloudFileOperation::failUpload(const QString& taskId)
{
    m_uploadTaskId.clear();
    CloudItem item;
    item.taskId = taskId.toStdString();
    item.fileState = FileState::UploadFailed;
    emit uploadFileFromCloudProgress(false, item);
}

void NarvboxCloudFileOperation::updateCloudItemByCacheTask(const UpdateCacheParam& param)
{
    // The refusal is sent from within this call, so receivers must be connected before it.
    if (param.fileId.isEmpty() || param.fileName.isEmpty())
        return emit updateCloudItemByCacheTaskResult(false);
    narv::drel::UpdateCloudItemByCacheTaskArg argument;
    argument.fileId = param.fileId.toStdString();
    argument.fileName = param.fileName.toStdString();
    argument.historyId = param.historyId.toStdString();
    argument.bSkipRoamingCache = param.skipRoamingCache;
    typedRequest<UpdateCloudItemByCacheTaskResult>("updateCloudItemByCacheTask", argument)
        .through(service())
        .send(this, &NarvboxCloudFileOperation::onUpdateCloudItemByCacheTaskFinished);
}

// The call id is not compared, so each reply is passed on; with two requests under way, the signal
// does not tell whose answer it is.
void NarvboxCloudFileOperation::onUpdateCloudItemByCacheTaskFinished(bool ok, const QString&,
                                                                     const UpdateCloudItemByCacheTaskResult& result)
{
    emit updateCloudItemByCacheTaskResult(ok && result.state == 0);
}

void NarvboxCloudFileOperation::getCloudItemCacheInfo(const CloudFileKey& key)
{
    if (key.fileId.isEmpty() || key.groupId.isEmpty() || !service())
        return emit getCloudItemCacheInfoResult(false, {});
    narv::drel::GetCloudFileInfoArg argument;
    argument.groudId = key.groupId.toStdString();
    argument.fileId = key.fileId.toStdString();
    argument.cacheOnly = true;
    argument.subFileInfo = false;
    typedRequest<GetCloudFileInfoResult>("getCloudFileInfo", argument)
        .through(service())
        .send(this, &NarvboxCloudFileOperation::onGetCloudItemCacheInfoFinished);
}

void NarvboxCloudFileOperation::onGetCloudItemCacheInfoFinished(bool ok, const QString&,
                                                                const GetCloudFileInfoResult& result)
{
    // The item is passed on whatever the outcome, so receivers must check the flag before they use
    // it.
    emit getCloudItemCacheInfoResult(ok && result.state == 0, result.item);
}

// The source stays where it is, as run only copies it. The strings are captured by value because
// the work may outlast the caller's own. On success the signal names the file that holds the
// backup, which may be the earlier one; on failure, the target that was asked for.
void NarvboxCloudFileOperation::asynMoveFile(const QString& source, const QString& target, const QString& earlier)
{
    qzr::runInBackground(
        this, [source, target, earlier] { return MoveFileTask::run(source, target, earlier); },
        [this, source, target](const MoveFileTask::Result& result) {
            emit asynMoveFileResult(result.ok, source, result.ok ? result.target : target, result.errorType,
                                    result.errorString);
        });
}

// False when no task id is known, as before the start reply; nothing is sent then. This does not
// free the place for a download: that happens once a push or a poll reports an end state.
bool NarvboxCloudFileOperation::cancelDownloadTask()
{
    if (m_taskId.isEmpty())
        return false;
    cancelTask(m_taskId);
    deleteFileCacheTask(m_taskId);
    return true;
}

// Sent without a receiver, so a failed cancellation goes unnoticed. Callers rely on the check for
// an empty id and do not make their own.
void NarvboxCloudFileOperation::cancelTask(const QString& taskId)
{
    if (!taskId.isEmpty())
        listRequest("cancelTask", {taskId}).through(service()).send();
}

void NarvboxCloudFileOperation::deployFileCache(const QString& taskId, const QString& localPath, const QString& backup)
{
    QVariantMap arg{
        {"taskId", taskId}, {"taskOperation", "modify"}, {"isCurrentSyncTask", "true"}, {"localFilePath", localPath}};
    // The key is left out altogether rather than sent empty.
    if (!backup.isEmpty())
        arg.insert("backupFilePath", backup);
    // A second call replaces the id of the first, so only the latest deployment is reported: after
    // calls A and B, the reply to A is dropped.
    m_deployCallId = genericRequest("deployFileCache", arg)
                         .through(service())
                         .send(this, &NarvboxCloudFileOperation::onDeployFileCacheFinished);
}

void NarvboxCloudFileOperation::onDeployFileCacheFinished(bool ok, const QString& callId, const DrelIpcResult& result)
{
    if (callId.isEmpty() || callId != m_deployCallId)
        return;
    m_deployCallId.clear();
    // The backup path is the one in the service's answer, not the one that was passed in.
    emit deployFileCacheResult(succeeded(ok, result), QString::fromStdString(result.message),
                               cloud::entry(result.resultMap, "backupFilePath"));
}

// The same request as deployFileCache with another operation, but its outcome is not reported.
void NarvboxCloudFileOperation::deleteFileCacheTask(const QString& taskId)
{
    if (!taskId.isEmpty())
        genericRequest("deployFileCache", {{"taskId", taskId}, {"taskOperation", "delete"}}).through(service()).send();
}

} // namespace KNarvBoxCloudFileOperation
