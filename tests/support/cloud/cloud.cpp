/*
 * Drives the service by verbs that send a call through the proxy, wait for its answer in call()
 * and hand it to accepted(), which fails the test on a refusal. A transfer ends later than the
 * call that queues it, so pushed file states are gathered by task id in m_tasks, and the waiting
 * verbs poll that map. Ending the service is judged by its processes as well as by the proxy's
 * connection, and reset() also holds the service's lock while it deletes the store.
 */
#include "support/cloud/cloud.h"

#include "platform/cloud/connection.h"
#include "platform/os/named_lock.h"
#include "platform/os/paths.h"
#include "platform/os/save_file.h"
#include "support/base/files.h"
#include "support/base/profile.h"

#include <QDir>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QTemporaryFile>

using namespace narv::drel;

namespace test {
namespace {

const char kProgram[] = "narvbox-service";

QString accountFile()
{
    return os::paths::configDir() + "/account.json";
}

CreateFileArg uploadArg(const QString& source, const QString& name, const CloudItem& folder)
{
    CreateFileArg arg;
    arg.groupId = folder.groupId;
    arg.parentId = folder.id;
    arg.fileName = name.toStdString();
    arg.source = source.toStdString();
    return arg;
}

} // namespace

Cloud::Cloud(KCloudSvrProxy* proxy)
    : m_proxy(proxy ? proxy : new KCloudSvrProxy(this))
{
    // A later push about a task replaces the earlier one, so only the latest state is kept. A task
    // that no push has named yet reads as a default item in taskState().
    connect(events(), &KDrelEventObject::signal_notifyFileStateChanged, this,
            [this](const NotifyFileStateListArg& arg) {
                for (const Item& item : arg.items)
                    m_tasks.insert(item.taskId, item);
            });
}

void Cloud::expect(bool condition, const QString& complaint)
{
    QVERIFY2(condition, qPrintable(complaint));
}

template <typename Result>
Result Cloud::accepted(const Answer<Result>& answer)
{
    expect(answer.ok, QString::fromStdString(answer.message));
    return answer;
}

Answer<DrelIpcResult> Cloud::ask(const QString& method, const cloud::TextMap& entries)
{
    DrelIpcArg arg;
    arg.method = method.toStdString();
    arg.argMap = cloud::toStd(entries);
    return call<DrelIpcResult>("drelIpcCall", arg);
}

void Cloud::signIn()
{
    accepted(call("login"));
}

void Cloud::signOut()
{
    accepted(call("logout"));
}

void Cloud::setAccount(const QJsonObject& entries)
{
    // Starting from the present contents keeps the entries that the caller does not name. A
    // missing file gives an empty object, and so a new file.
    QJsonObject account = QJsonDocument::fromJson(readFile(accountFile())).object();
    // Inserting an undefined value removes the key from a QJsonObject, which is how null deletes
    // an entry.
    for (auto entry = entries.begin(); entry != entries.end(); ++entry)
        account.insert(entry.key(), entry->isNull() ? QJsonValue(QJsonValue::Undefined) : QJsonValue(*entry));
    expect(os::saveFile(accountFile(), QJsonDocument(account).toJson()), "account.json was not written");
    // This has to follow the write, so that a service that reads the file on this call finds the
    // new entries.
    accepted(call("activePullCloudPrivilegedData"));
}

qint64 Cloud::usedBytes()
{
    return cloud::entry(accepted(call<DrelIpcResult>("getStorageInfo")).resultMap, "usedSize").toLongLong();
}

CloudItem Cloud::createFolder(const QString& name, const Item& parent)
{
    CreateFolderArg arg;
    arg.groupId = parent.groupId;
    arg.parentId = parent.id;
    arg.folderName = name.toStdString();
    GetCloudFileInfoArg created;
    // Only the id is taken from the answer to the creation; a second call fetches the full item
    // that callers use as a parent.
    created.fileId = accepted(call<CreateFolderResult>("createFolder", arg)).id;
    return accepted(call<GetCloudFileInfoResult>("getCloudFileInfo", created)).item;
}

CloudItem Cloud::startUpload(const QString& localPath, const Item& folder)
{
    return accepted(call<CreateFileResult>("createFile", uploadArg(localPath, QFileInfo(localPath).fileName(), folder)))
        .item;
}

CloudItem Cloud::upload(const QString& name, const QByteArray& contents, const Item& folder)
{
    // The temporary file is deleted when this function returns, so the wait for the task's end has
    // to stay inside it. The flush matters because the service opens the file by its path and
    // would not see bytes still buffered here.
    QTemporaryFile source;
    expect(source.open() && source.write(contents) == contents.size() && source.flush(), source.errorString());
    const Item queued = accepted(call<CreateFileResult>("createFile", uploadArg(source.fileName(), name, folder))).item;
    // Without a task id there is nothing to wait for, and the answer itself is judged. Otherwise
    // the state last pushed for the task decides.
    const Item item = queued.taskId.empty() ? queued : waitForEnd(queued.taskId);
    expect(item.fileState == FileState::Uploaded,
           name + " was not stored: " + QString::fromStdString(item.tipDescribe));
    return item;
}

void Cloud::remove(const Item& item, bool completely)
{
    RemoveArg arg;
    arg.id = item.id;
    arg.removeCompletely = completely;
    accepted(call("remove", arg));
}

std::vector<CloudItem> Cloud::list(const Item& folder)
{
    GetInfoListArg arg;
    arg.groupId = folder.groupId;
    arg.parentId = folder.id;
    return accepted(call<GetInfoListResult>("getInfoList", arg)).items;
}

QStringList Cloud::names(const Item& folder)
{
    QStringList found;
    for (const Item& item : list(folder))
        found << QString::fromStdString(item.name);
    return found;
}

CloudItem Cloud::find(const QString& path)
{
    Item found;
    // For "a/b.txt" the root is listed to find "a", then "a" is listed to find "b.txt": each match
    // is the folder of the next round, and the default item at the start stands for the root.
    for (const QString& name : path.split('/')) {
        const auto items = list(found);
        const auto match = std::ranges::find(items, name.toStdString(), &Item::name);
        if (match == items.end())
            return {};
        found = *match;
    }
    return found;
}

QString Cloud::open(const Item& file, int version)
{
    const cloud::TextMap arg{{"fileId", QString::fromStdString(file.fileId)}, {"historyId", QString::number(version)}};
    return cloud::entry(accepted(ask("resolveCloudFile", arg)).resultMap, "path");
}

QByteArray Cloud::download(const Item& file, int version)
{
    return readFile(open(file, version));
}

CloudItem Cloud::waitForProgress(const std::string& taskId)
{
    expect(waitFor([&] { return taskState(taskId).progress > 0; }, kPatienceMs), "The task made no progress");
    return taskState(taskId);
}

CloudItem Cloud::waitForEnd(const std::string& taskId)
{
    // Any state outside this set counts as an end, so a further state of a running task must be
    // added here or the wait returns too early. Failed and cancelled tasks return as well; the
    // caller looks at fileState, as upload() does.
    const QSet<int> open{FileState::Idle, FileState::Waiting, FileState::Downloading, FileState::Uploading};
    expect(waitFor([&] { return !open.contains(taskState(taskId).fileState); }, kPatienceMs), "The task did not end");
    return taskState(taskId);
}

/// What a service that stays is doing, for the failure that tells of it: its threads' states and where they wait,
/// and the end of its log.
static QString lingering(const QList<qint64>& services)
{
    QStringList told;
    for (const qint64 pid : services) {
        told << QStringLiteral("service %1 stays:").arg(pid);
        const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
        for (const QString& thread : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            const QString at = tasks + '/' + thread;
            // The thread's name stands in parentheses and may itself hold spaces or a ")", so the
            // state letter is found from the last one: in "12 (a) b) S 1" it is the "S" two places
            // on.
            const QByteArray stat = readFile(at + "/stat");
            told << QStringLiteral("  %1 %2 state %3 in %4")
                        .arg(thread, QString::fromUtf8(readFile(at + "/comm")).trimmed(),
                             QString::fromLatin1(stat.mid(stat.lastIndexOf(')') + 2, 1)),
                             QString::fromUtf8(readFile(at + "/wchan")));
        }
    }
    const QList<QByteArray> log = readFile(os::paths::stateDir() + "/narvbox-service.log").split('\n');
    // Of 45 pieces the last 30 start at 15; for a log of 10 the start is held at 0.
    for (const QByteArray& line : log.mid(std::max<qsizetype>(0, log.size() - 30)))
        told << QString::fromUtf8(line);
    return told.join('\n');
}

void Cloud::kill()
{
    killProcesses(kProgram);
    // Until the proxy has noticed, the next verb could still go out over the dead connection.
    expect(waitFor([this] { return !m_proxy->isConnected(); }), "The proxy did not notice the kill");
}

void Cloud::stop()
{
    // The one that answered is waited for: the call starts one where none ran. A page of the test that stays may
    // ask the proxy for the next once this one has gone, which it is then connected to.
    accepted(call("exitTrayByNarvbox"));
    // Taken after the answer, so that the service that gave it is among them even if the call had
    // to start it.
    const QList<qint64> running = processes(kProgram);
    const bool ended = waitFor(
        [&] {
            const QList<qint64> now = processes(kProgram);
            const auto old = [&](qint64 pid) { return running.contains(pid); };
            // Say 10 was running. While 10 is listed, this is false. With an empty list all_of()
            // holds, so the proxy must have disconnected too. With only 11 listed, a successor
            // runs and the proxy may be connected to it.
            return std::ranges::none_of(now, old) && (!m_proxy->isConnected() || !std::ranges::all_of(now, old));
        },
        kPatienceMs);
    // A failure's text is cut short, the warning is not.
    if (!ended)
        qWarning("%s", qPrintable(lingering(processes(kProgram))));
    expect(ended, "The service did not end");
}

void Cloud::reset()
{
    // This comes before the lock is taken, because stop() may have to start a service to ask it,
    // and that one needs the lock to serve.
    stop();
    // Another client of the test may start a service as soon as this one has gone, which would then work on a store
    // that goes from under it. Every service claims this lock before it serves, so none starts while it is held, and
    // one that came first is ended again.
    os::NamedLock lock(cloud::kServiceName);
    // The lock is tried before the count is checked, so the fifth and last stop() is still
    // followed by an attempt, the sixth.
    for (int tries = 0; lock.tryAcquire() != os::NamedLock::Result::Acquired && tries < 5; ++tries)
        stop();
    expect(lock.isAcquired(), "A service kept running while the store was to be emptied");
    QDir(os::paths::dataDir()).removeRecursively();
    QFile::remove(accountFile());
    // States of tasks from the deleted store must not answer a later wait.
    m_tasks.clear();
}

QByteArray noise(int size, quint32 seed)
{
    // The extra word covers a size that is no multiple of four: 10 bytes take 3 words, of which
    // the last 2 bytes go unused. The returned array is a copy, so it outlives the words.
    QVector<quint32> words(size / sizeof(quint32) + 1);
    QRandomGenerator(seed).fillRange(words.data(), words.size());
    return {reinterpret_cast<const char*>(words.constData()), size};
}

} // namespace test
