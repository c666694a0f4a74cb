#include "programs/diagnostic/diagnosis.h"

#include "platform/cloud/cloud_svr_proxy.h"
#include "platform/os/local_file.h"
#include "platform/os/paths.h"
#include "schema/results_types.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStorageInfo>
#include <QTemporaryFile>
#include <QTimer>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace diagnostic {
namespace {

constexpr int kPatienceMs = 15000;
/// The header of every database of the store.
const QByteArray kDatabaseHeader("SQLite format 3", 15);
/// Where a database's writer holds its lock while it writes: the shared bytes of the lock page.
constexpr off_t kSharedLockFirst = 0x40000002;
constexpr off_t kSharedLockSize = 510;

struct Reply
{
    bool ok = false;
    QMap<QString, QString> entries;
};

Reply ask(KCloudSvrProxy& service, const QString& method)
{
    narv::drel::DrelIpcArg argument;
    argument.method = method.toStdString();
    Reply reply;
    QEventLoop waiting;
    QTimer::singleShot(kPatienceMs, &waiting, &QEventLoop::quit);
    service.asynCallEx("drelIpcCall", argument,
                       {&waiting, [&](bool ok, const QString&, const DrelIpcResult& result) {
                            reply = {ok && result.state == ResultState::Ok, cloud::toQt(result.resultMap)};
                            waiting.quit();
                        }});
    waiting.exec();
    return reply;
}

/// The service's folder list, which needs it to answer: a service that does not is started again by the proxy.
Reply reachService(KCloudSvrProxy& service, Diagnosis& diagnosis)
{
    Reply folders = ask(service, "getSyncFolderList");
    if (folders.ok) {
        diagnosis.detected.insert("service", "ok");
        return folders;
    }
    diagnosis.detected.insert("service", "not answering");
    folders = ask(service, "getSyncFolderList");
    diagnosis.repaired.insert("service", folders.ok ? "started again" : "could not be started");
    return folders;
}

QString cacheRootOf(KCloudSvrProxy& service)
{
    QEventLoop waiting;
    QTimer::singleShot(kPatienceMs, &waiting, &QEventLoop::quit);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &waiting, [&] {
        if (!service.loginInfo().localRoot.isEmpty())
            waiting.quit();
    });
    poll.start(50);
    if (service.loginInfo().localRoot.isEmpty())
        waiting.exec();
    return service.loginInfo().localRoot;
}

bool canWriteIn(const QString& folder)
{
    QTemporaryFile probe(folder + "/.narvbox-diagnostic-XXXXXX");
    return probe.open();
}

/// Renames what lies at \a path to a free name beside it, "files (moved aside)" or "files (moved aside 2)"...; its
/// new path, or empty when it could not be moved.
QString moveAside(const QString& path)
{
    for (int number = 1; number < 100; ++number) {
        const QString aside =
            path + (number == 1 ? QStringLiteral(" (moved aside)") : QStringLiteral(" (moved aside %1)").arg(number));
        if (os::renameExclusive(path, aside))
            return aside;
        if (errno != EEXIST)
            return {};
    }
    return {};
}

void checkCache(const QString& root, Diagnosis& diagnosis)
{
    if (root.isEmpty()) {
        diagnosis.detected.insert("cacheFolder", "not known");
        return;
    }
    if (const QFileInfo folder(root); folder.isSymLink() && !folder.isDir()) {
        // A link to the cache's place stays: the folder is made where it points.
        diagnosis.detected.insert("cacheFolder", "missing");
        const bool made = QDir().mkpath(folder.symLinkTarget()) && QFileInfo(root).isDir();
        diagnosis.repaired.insert("cacheFolder", made ? "made" : "could not be made");
    } else if (!folder.isDir()) {
        // What else has the cache's name, such as a file, is a person's: it is moved aside whole, never removed, and
        // the answer tells where it went.
        const bool taken = os::nameExists(root);
        diagnosis.detected.insert("cacheFolder", taken ? "taken by a file" : "missing");
        const QString aside = taken ? moveAside(root) : QString();
        if (!aside.isEmpty())
            diagnosis.repaired.insert("movedAside", aside);
        const bool made = (!taken || !aside.isEmpty()) && QDir().mkpath(root) && QFileInfo(root).isDir();
        diagnosis.repaired.insert("cacheFolder", made ? "made" : "could not be made");
    } else if (!canWriteIn(root)) {
        diagnosis.detected.insert("cacheFolder", "not writable");
        const QFileInfo folder(root);
        // Only the owner's own folder, and only the owner's right to write in it.
        const bool own = folder.ownerId() == ::getuid();
        const bool made = own
                          && QFile::setPermissions(root, folder.permissions() | QFileDevice::WriteOwner
                                                             | QFileDevice::ExeOwner | QFileDevice::ReadOwner);
        diagnosis.repaired.insert("cacheFolder", made && canWriteIn(root) ? "made writable" : "left as it is");
    } else {
        diagnosis.detected.insert("cacheFolder", "ok");
    }
    const QStorageInfo disk(root);
    diagnosis.detected.insert("freeSpace",
                              disk.isValid() && disk.bytesAvailable() < kLeastFreeBytes ? "nearly full" : "ok");
}

/// Whether a writer holds the database's lock, asked without taking it.
bool isWriteLocked(int descriptor)
{
    struct flock lock = {};
    lock.l_type = F_RDLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = kSharedLockFirst;
    lock.l_len = kSharedLockSize;
    return ::fcntl(descriptor, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
}

void checkDatabase(Diagnosis& diagnosis)
{
    QFile database(os::paths::dataDir() + "/store/metadata.sqlite");
    if (!database.exists()) {
        diagnosis.detected.insert("database", "not made yet");
        return;
    }
    if (!database.open(QIODevice::ReadOnly) || database.read(kDatabaseHeader.size()) != kDatabaseHeader) {
        diagnosis.detected.insert("database", "unreadable");
        return;
    }
    // A writer holds the lock for a moment; one that holds it throughout keeps every other waiting.
    bool locked = true;
    for (int attempt = 0; attempt < 5 && locked; ++attempt) {
        locked = isWriteLocked(database.handle());
        if (locked)
            ::usleep(100 * 1000);
    }
    diagnosis.detected.insert("database", locked ? "locked" : "ok");
}

void checkSyncFolders(const Reply& folders, Diagnosis& diagnosis)
{
    if (!folders.ok)
        return;
    QJsonArray missing;
    for (const char* list : {"localSyncFolderList", "dissociateSyncFolderList"}) {
        for (const QJsonValue& folder : QJsonDocument::fromJson(folders.entries.value(list).toUtf8()).array()) {
            const QString path = folder.toObject().value("localPath").toString();
            if (!path.isEmpty() && !QFileInfo(path).isDir())
                missing.append(path);
        }
    }
    diagnosis.detected.insert("syncFolders", missing.isEmpty() ? QJsonValue("ok") : QJsonValue(missing));
}

} // namespace

Diagnosis diagnose()
{
    QElapsedTimer clock;
    clock.start();
    Diagnosis diagnosis;
    KCloudSvrProxy service;
    const Reply folders = reachService(service, diagnosis);
    checkCache(cacheRootOf(service), diagnosis);
    checkDatabase(diagnosis);
    checkSyncFolders(folders, diagnosis);
    diagnosis.elapsedMs = clock.elapsed();
    return diagnosis;
}

bool serviceAnswers(const Diagnosis& diagnosis)
{
    return diagnosis.detected.value("service") == "ok" || diagnosis.repaired.value("service") == "started again";
}

bool answer(const QString& randomCode, const Diagnosis& diagnosis, const QString& userAccepted)
{
    narv::drel::NotifyActionsMapArg argument;
    argument.mapArgs = {
        {"type", "notifyDiagnostictoolsResult"},
        {"randomCode", randomCode.toStdString()},
        // A silent repair asks nobody: the retry that follows is the program's own.
        {"userAccepted", userAccepted.toStdString()},
        {"detectResults", QJsonDocument(diagnosis.detected).toJson(QJsonDocument::Compact).toStdString()},
        {"repairResults", QJsonDocument(diagnosis.repaired).toJson(QJsonDocument::Compact).toStdString()},
        {"elapsed_time", std::to_string(diagnosis.elapsedMs)},
    };
    bool delivered = false;
    QEventLoop waiting;
    QTimer::singleShot(kPatienceMs, &waiting, &QEventLoop::quit);
    KCloudSvrProxy service;
    service.asynCallEx("notifyAllClientActionsMap", argument,
                       {&waiting, [&](bool ok, const QString&, const StatusResult& result) {
                            delivered = ok && result.state == ResultState::Ok;
                            waiting.quit();
                        }});
    waiting.exec();
    return delivered;
}

} // namespace diagnostic
