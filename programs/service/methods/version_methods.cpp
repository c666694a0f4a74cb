// The versions of a file as its history shows them: making an older one current, saving one elsewhere and uploading
// a local file as the next one. Their progress goes to every client as file states.
#include "platform/cloud/events.h"
#include "platform/os/local_file.h"
#include "platform/os/save_file.h"
#include "platform/runtime/background.h"
#include "programs/service/service.h"
#include "programs/service/store/names.h"
#include "programs/service/tasks/staged_file.h"
#include "schema/results_types.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

namespace service {
namespace {

/// The states of a file that a history operation passes through, as the clients number them.
enum FileState {
    CacheCopying = 1,
    UploadWaiting = 100,
    Uploading = 104,
    UploadOk = 106,
    UploadFail = 107,
    DownloadWaiting = 200,
    Downloading = 201,
    DownloadOk = 203,
    DownloadOkCopying = 205,
    DownloadOkCopyOk = 206,
    DownloadOkCopyFail = 207,
    Recovering = 300,
    RecoverOk = 301,
    RecoverFail = 302,
};

/// A step that runs tells its progress no more often than this.
constexpr qint64 kProgressIntervalMs = 250;

/// The copies of a save-as that run, by their transfer id, so that a client can stop one.
QHash<QString, std::weak_ptr<Progress>>& runningCopies()
{
    static QHash<QString, std::weak_ptr<Progress>> copies;
    return copies;
}

Item fileOf(Service& service, const Entries& arg)
{
    return service.files.file(itemById(service.files, arg.value("fileId").toStdString()).id);
}

/// An empty history id, or "0", is the current version.
Version versionOf(Service& service, const Item& file, const QString& historyId)
{
    const qint64 number = historyId.toLongLong();
    if (!historyId.isEmpty() && historyId != QLatin1String("0") && number <= 0)
        throw Failure{ErrorCode::NotFound, Service::tr("“%1” has no such version.").arg(file.name)};
    return service.files.version(file, number);
}

/// Whether the file's local copy holds edits that the store does not have yet.
bool hasUnsyncedEdits(Service& service, const Item& file)
{
    const auto copy = service.storage.copies.find(service.storage.cache.pathOf(file));
    return copy && copy->itemId == file.id && copy->isEdited();
}

bool hasLocalCopy(Service& service, const Item& file)
{
    const QString path = service.storage.cache.pathOf(file);
    return os::nameExists(path) && service.storage.copies.find(path);
}

/// One operation on a file's versions. It tells its states as they come, answers its call at the end and goes.
class VersionOperation : public QObject
{
public:
    using Next = std::function<void()>;

    VersionOperation(Service& service, const cloud::Call& call, const Item& file, const QString& historyId)
        : QObject(&service)
        , m_service(service)
        , m_call(call)
        , m_file(file)
        , m_historyId(historyId)
    {
        connect(&service.tasks, &TaskQueue::changed, this, &VersionOperation::onTasksChanged);
    }

    Service& service() const { return m_service; }
    const Item& file() const { return m_file; }

    void tell(int state, int progress = 0, const QJsonObject& more = {})
    {
        QJsonObject item{{"fileId", QString::number(m_file.id)},
                         {"historyId", m_historyId},
                         {"fileState", state},
                         {"progress", progress},
                         {"filePath", m_filePath},
                         {"transferTaskId", m_transferId}};
        for (auto entry = more.begin(); entry != more.end(); ++entry)
            item.insert(entry.key(), entry.value());
        const QByteArray data = QJsonDocument(QJsonObject{{"fileStateItemInfo", item}}).toJson(QJsonDocument::Compact);
        m_service.server.push(&KDrelEventObject::signal_notifyActionsMapForReadMessage,
                              {{"type", "notifyFileStateChanged"}, {"data", QString::fromLatin1(data.toBase64())}});
    }

    void setFilePath(const QString& path) { m_filePath = path; }

    /// Runs the queued task ahead of the others, telling \a runningState with its progress unless it is 0, then
    /// \a next; when the task does not finish, tells \a failedState and fails the call.
    void run(const Task& task, int runningState, int failedState, const Next& next)
    {
        const qint64 id = m_service.tasks.add(task);
        m_transferId = QString::number(id);
        m_runningTask = id;
        m_runningState = runningState;
        m_sinceProgress.invalidate();
        m_service.tasks.runNow(id, [this, failedState, next](const std::optional<Task>& ended) {
            m_runningTask = 0;
            m_transferId.clear();
            if (ended && ended->status == TaskStatus::Finished)
                return next();
            tell(failedState);
            fail(ended ? Failure{ended->error, ended->message}
                       : Failure{ErrorCode::Interrupted, Service::tr("The transfer was stopped.")});
        });
    }

    void succeed(const Entries& reply = {})
    {
        answer(reply);
        deleteLater();
    }

    /// Answers the call, and goes on telling states.
    void answer(const Entries& reply) { m_call.reply(reply); }

    void fail(const Failure& failure)
    {
        service::fail(m_call, failure);
        deleteLater();
    }

    /// Edits of the local copy that the store lacks become a version of their own first; \a next follows.
    void keepUnsyncedEdits(int failedState, const Next& next)
    {
        if (!hasUnsyncedEdits(m_service, m_file))
            return next();
        tell(UploadWaiting);
        run(tracked(updateTask(m_service.storage.cache.pathOf(m_file), m_file)), Uploading, failedState, [this, next] {
            m_file = m_service.files.file(m_file.id);
            next();
        });
    }

    /// The local copy, if there is one, becomes the current version.
    void refreshLocalCopy(int runningState, int failedState, const Next& next)
    {
        m_file = m_service.files.file(m_file.id);
        if (!hasLocalCopy(m_service, m_file))
            return next();
        run(tracked(downloadTask(m_file, m_service.storage.cache.pathOf(m_file))), runningState, failedState, next);
    }

    /// Appends \a content as the file's newest version.
    void append(const Content& content)
    {
        m_service.storage.database.transaction([&] { m_file = m_service.files.addVersion(m_file, content); });
    }

private:
    void onTasksChanged(const TaskChanges& changes)
    {
        if (m_runningTask == 0 || m_runningState == 0 || !changes.changed.contains(m_runningTask))
            return;
        if (m_sinceProgress.isValid() && m_sinceProgress.elapsed() < kProgressIntervalMs)
            return;
        const auto task = m_service.tasks.find(m_runningTask);
        if (!task || task->size <= 0)
            return;
        m_sinceProgress.start();
        tell(m_runningState, static_cast<int>(std::min<qint64>(100, task->completeSize * 100 / task->size)));
    }

    Service& m_service;
    const cloud::Call m_call;
    Item m_file;
    const QString m_historyId;
    QString m_filePath;
    QString m_transferId;
    qint64 m_runningTask = 0;
    int m_runningState = 0;
    QElapsedTimer m_sinceProgress;
};

Entries checkFileDirtyState(Service& service, const Entries& arg)
{
    const Item file = fileOf(service, arg);
    const QString chosen = arg.value("newFilePath");
    const bool sameFile =
        !chosen.isEmpty() && QDir::cleanPath(chosen) == QDir::cleanPath(service.storage.cache.pathOf(file));
    return {{"dirty", hasUnsyncedEdits(service, file) ? "true" : "false"}, {"sameFile", sameFile ? "true" : "false"}};
}

/// Answered once the version is the current one, in the store and in the local copy. Nothing is removed: the
/// version is appended, and unsynced edits of the local copy are stored as a version before it is replaced.
void historyVersionRecover(Service& service, const Entries& arg, const cloud::Call& call)
{
    const Item file = fileOf(service, arg);
    const QString historyId = arg.value("historyId");
    const Version version = versionOf(service, file, historyId);
    auto* operation = new VersionOperation(service, call, file, historyId);
    operation->keepUnsyncedEdits(RecoverFail, [operation, version] {
        operation->tell(Recovering);
        try {
            operation->append(version.content);
        } catch (const Failure& failure) {
            operation->tell(RecoverFail);
            return operation->fail(failure);
        }
        // The clients take one state of recovering as its start: the local copy's progress is not told.
        operation->refreshLocalCopy(0, RecoverFail, [operation] {
            operation->tell(RecoverOk, 100);
            operation->succeed({{"version", QString::number(operation->file().version)}});
        });
    });
}

/// A local file of the same kind becomes the next version, after the local copy's unsynced edits; the local copy
/// then holds it.
void historyVersionUploadNewFile(Service& service, const Entries& arg, const cloud::Call& call)
{
    const Item file = fileOf(service, arg);
    const QString path = existingPathFrom(arg.value("newFilePath").toStdString());
    if (QFileInfo(path).suffix().compare(QFileInfo(file.name).suffix(), Qt::CaseInsensitive) != 0)
        throw Failure{ErrorCode::InvalidArgument,
                      Service::tr("“%1” is of another kind than “%2”.").arg(nameOf(path), file.name)};
    if (path == service.storage.cache.pathOf(file))
        throw Failure{ErrorCode::InvalidArgument, Service::tr("“%1” is the file itself.").arg(nameOf(path))};

    auto* operation = new VersionOperation(service, call, file, {});
    operation->setFilePath(path);
    operation->keepUnsyncedEdits(UploadFail, [operation, path] {
        operation->tell(UploadWaiting);
        operation->run(updateTask(path, operation->file()), Uploading, UploadFail, [operation] {
            operation->refreshLocalCopy(CacheCopying, UploadFail, [operation] {
                // The local copy is up to date already, so no upload into the cache follows.
                operation->tell(UploadOk, 100, {{"noCacheUplaod", true}});
                operation->succeed({{"version", QString::number(operation->file().version)}});
            });
        });
    });
}

/// Where the copy for \a target is made: among the service's staged files, which every start clears, when a rename
/// can take it from there; else beside the target.
QString stagingPathFor(const QString& target, const QString& stagingFolder)
{
    const QString unique = QUuid::createUuid().toString(QUuid::Id128);
    if (os::onOneFileSystem(folderOf(target), stagingFolder))
        return stagingFolder + "/saveas-" + unique;
    return folderOf(target) + "/." + nameOf(target) + '.' + unique;
}

/// Writes the version near \a target, syncs it and renames it into place. A file that is there is replaced: the
/// person has chosen to.
std::optional<Failure> copyVersion(const QString& source, const QString& target, const QString& stagingPath,
                                   Progress& progress)
{
    try {
        StagedFile staged(stagingPath, nameOf(target));
        if (!staged.copyFrom(source, progress))
            return Failure{ErrorCode::Interrupted, Service::tr("The copy was stopped.")};
        if (!os::syncPaths({staged.path()}))
            return Failure::notSynced();
        staged.publishReplacing(target);
        if (!os::syncFolder(folderOf(target)))
            return Failure::notSynced();
        return std::nullopt;
    } catch (const Failure& failure) {
        return failure;
    }
}

/// Answered at once with where the copy goes; the copy itself follows as download states.
void historyVersionSaveAs(Service& service, const Entries& arg, const cloud::Call& call)
{
    const Item file = fileOf(service, arg);
    const QString historyId = arg.value("historyId");
    const Version version = versionOf(service, file, historyId);
    const QString target = localPathFrom(arg.value("saveAsPath").toStdString());
    if (QFileInfo(target).isDir() || !QFileInfo(folderOf(target)).isDir())
        throw Failure::ofFile(target, QFileInfo(target).isDir() ? EISDIR : ENOENT);

    auto* operation = new VersionOperation(service, call, file, historyId);
    operation->setFilePath(target);
    const auto claim = std::make_shared<ContentClaim>(service.files, version.content.hash);
    const auto progress = std::make_shared<Progress>();
    const QString transferId = "saveas-" + QUuid::createUuid().toString(QUuid::Id128);
    runningCopies().insert(transferId, progress);
    operation->answer({{"saveAsType", "local"}, {"transferTaskId", transferId}});

    auto* ticker = new QTimer(&service);
    ticker->start(kProgressIntervalMs);
    const qint64 size = std::max<qint64>(1, version.content.size);
    QObject::connect(ticker, &QTimer::timeout, ticker, [operation, progress, size] {
        operation->tell(Downloading, static_cast<int>(std::min<qint64>(100, progress->bytes * 100 / size)));
    });
    operation->tell(DownloadWaiting);
    const QString source = service.files.contentPath(version.content.hash);
    qzr::runInBackground(
        ticker,
        [source, target, progress, staging = stagingPathFor(target, service.storage.stagingFolder)] {
            return copyVersion(source, target, staging, *progress);
        },
        [operation, ticker, claim, transferId](const std::optional<Failure>& failure) {
            runningCopies().remove(transferId);
            ticker->deleteLater();
            operation->deleteLater();
            if (failure) {
                logFailure(*failure);
                operation->tell(DownloadOkCopyFail);
                return;
            }
            operation->tell(DownloadOk, 100);
            operation->tell(DownloadOkCopying, 100);
            operation->tell(DownloadOkCopyOk, 100);
        });
}

/// Stops a transfer of the history: a queued task, or the copy of a save-as.
Entries historyCancelTransfer(Service& service, const Entries& arg)
{
    const QString id = arg.value("transferTaskId");
    if (const auto progress = runningCopies().value(id).lock()) {
        progress->stop = true;
        return {{"result", "ok"}};
    }
    const bool cancelled = !id.isEmpty() && service.tasks.apply(TaskAction::Cancel, id.toLongLong());
    return {{"result", cancelled ? "ok" : "error"}};
}

/// How many days of versions a free account may save or restore; 0 is no limit, as for every local account.
Entries getHistoryVersionLimitFreeConfig(Service&, const Entries&)
{
    return {{"result", "0"}};
}

/// Seconds since 1970.
Entries getServerTimeNow(Service&, const Entries&)
{
    return {{"result", QString::number(QDateTime::currentSecsSinceEpoch())}};
}

/// This service shows no bubble of its own, and an account without a quota meets no upload limit.
Entries getUploadLimitBubbleShown(Service&, const Entries&)
{
    return {{"limitBubbleShown", "false"}};
}

/// A file by its path: one of the cloud drive on this computer, or one such as "Reports/a.docx" in the person's own
/// documents. This is how a program that knows only a path asks for the file's history.
Entries findCloudFile(Service& service, const Entries& arg)
{
    const QString path = arg.value("path");
    std::optional<Item> item;
    if (path.startsWith('/')) {
        item = service.storage.cache.itemAt(QDir::cleanPath(path));
    } else {
        item = service.files.personalRoot();
        for (const QString& name : path.split('/', Qt::SkipEmptyParts))
            item = item ? service.files.findChild(item->id, name) : std::nullopt;
    }
    if (!item || item->isFolder)
        throw Failure{ErrorCode::NotFound, Service::tr("No cloud file lies at “%1”.").arg(path)};
    return {{"fileId", QString::fromStdString(idOf(*item))},
            {"groupId", QString::fromStdString(idText(item->groupId))},
            {"fileName", item->name}};
}

} // namespace

void addVersionMethods(MethodTable& methods)
{
    methods.add("findCloudFile", findCloudFile);
    methods.add("checkFileDirtyState", checkFileDirtyState);
    methods.add("historyVersionRecover", historyVersionRecover);
    methods.add("historyVersionUploadNewFile", historyVersionUploadNewFile);
    methods.add("historyVersionSaveAs", historyVersionSaveAs);
    methods.add("historyCancelTransfer", historyCancelTransfer);
    methods.add("getHistoryVersionLimitFreeConfig", getHistoryVersionLimitFreeConfig);
    methods.add("getServerTimeNow", getServerTimeNow);
    methods.add("getUploadLimitBubbleShown", getUploadLimitBubbleShown);
}

} // namespace service
