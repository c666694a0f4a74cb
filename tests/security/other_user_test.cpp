#include "platform/os/paths.h"
#include "support/base/files.h"
#include "support/base/profile.h"
#include "support/base/runner.h"
#include "support/cloud/cloud.h"
#include "support/program/browser_pages.h"
#include "support/program/narvbox_window.h"

#include <QDirIterator>

#include <cstring>

#include <csignal>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

/// A user id that names nobody on this machine.
uid_t unusedUserId()
{
    uid_t id = 54321;
    while (::getpwuid(id) || ::getgrgid(id))
        ++id;
    return id;
}

bool opens(const char* path)
{
    struct stat status = {};
    if (::lstat(path, &status) == 0 && S_ISSOCK(status.st_mode)) {
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path, sizeof(address.sun_path) - 1);
        const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const bool connected = ::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
        ::close(socket);
        return connected;
    }
    for (const int flags : {O_RDONLY, O_WRONLY}) {
        const int descriptor = ::open(path, flags | O_NOFOLLOW | O_NONBLOCK);
        if (descriptor >= 0) {
            ::close(descriptor);
            return true;
        }
    }
    return false;
}

/// Of \a paths, those that a process of user \a uid reads, writes, lists or connects to.
QStringList openedAs(uid_t uid, const QStringList& paths)
{
    // The child of a process with threads may only make system calls: everything it needs is ready before.
    std::vector<QByteArray> names;
    for (const QString& path : paths)
        names.push_back(QFile::encodeName(path));
    int results[2];
    if (::pipe(results) != 0)
        return {"no pipe"};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(results[0]);
        if (::setgroups(0, nullptr) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0)
            ::_exit(1);
        for (int i = 0; i < int(names.size()); ++i) {
            if (opens(names[i].constData()) && ::write(results[1], &i, sizeof(i)) != sizeof(i))
                ::_exit(1);
        }
        ::_exit(0);
    }
    ::close(results[1]);
    QStringList opened;
    for (int i = 0; ::read(results[0], &i, sizeof(i)) == sizeof(i);)
        opened << paths.at(i);
    ::close(results[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        opened << "the child could not become the other user";
    return opened;
}

/// Runs \a act as user \a uid in a child of this process, which may only make system calls; \a act returns whether it
/// did what it meant to. Returns whether the child did.
template <typename Act>
bool actAs(uid_t uid, Act act)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0)
            ::_exit(2);
        ::_exit(act() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

/// A folder that everybody may write, without the sticky bit that would keep them from renaming what others put there.
QString sharedFolder(const QString& name)
{
    const QString folder = test::homePath(name);
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFileDevice::Permissions(0x7777));
    return folder;
}

/// Someone else's hands in the person's way: another user's process that, in the folder \a folder, puts a link to \a
/// victim in the place of the first folder to appear there whose name begins with \a prefix. It is done once \a done
/// can be read.
class FolderThief
{
public:
    FolderThief(uid_t uid, const QString& folder, const QString& prefix, const QString& victim)
    {
        const QByteArray place = QFile::encodeName(folder) + '/', start = QFile::encodeName(prefix),
                         aim = QFile::encodeName(victim), aside = place + "stolen";
        int pipe[2];
        if (::pipe(pipe) != 0)
            return;
        const int watch = ::inotify_init1(IN_CLOEXEC);
        ::inotify_add_watch(watch, place.constData(), IN_CREATE);
        m_child = ::fork();
        if (m_child == 0) {
            ::close(pipe[0]);
            if (::setgroups(0, nullptr) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0)
                ::_exit(2);
            alignas(inotify_event) char events[4096];
            for (;;) {
                const ssize_t size = ::read(watch, events, sizeof events);
                if (size <= 0)
                    ::_exit(1);
                for (ssize_t at = 0; at < size;) {
                    const auto* event = reinterpret_cast<const inotify_event*>(events + at);
                    at += ssize_t(sizeof(inotify_event) + event->len);
                    if (!(event->mask & IN_ISDIR) || std::strncmp(event->name, start.constData(), start.size()) != 0)
                        continue;
                    char path[4096] = {};
                    std::strncat(path, place.constData(), sizeof path - 1);
                    std::strncat(path, event->name, sizeof path - std::strlen(path) - 1);
                    if (::rename(path, aside.constData()) == 0 && ::symlink(aim.constData(), path) == 0)
                        ::_exit(::write(pipe[1], "!", 1) == 1 ? 0 : 1);
                }
            }
        }
        ::close(watch);
        ::close(pipe[1]);
        m_done = pipe[0];
    }

    ~FolderThief()
    {
        if (m_child > 0) {
            ::kill(m_child, SIGKILL);
            ::waitpid(m_child, nullptr, 0);
        }
        if (m_done >= 0)
            ::close(m_done);
    }

    Q_DISABLE_COPY_MOVE(FolderThief)

    bool waitUntilDone(int timeoutMs)
    {
        return test::waitFor(
            [&] {
                pollfd ready{m_done, POLLIN, 0};
                return ::poll(&ready, 1, 0) == 1;
            },
            timeoutMs);
    }

private:
    pid_t m_child = -1;
    int m_done = -1;
};

/// Every file below \a root with its rights, for a failure's message.
QStringList rightsBelow(const QString& root)
{
    QStringList rights;
    for (QDirIterator entry(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
         entry.hasNext();) {
        entry.next();
        if (entry.fileInfo().permissions() & (QFile::ReadOther | QFile::ReadGroup | QFile::ExeOther))
            rights << entry.filePath();
    }
    return rights;
}

} // namespace

/// Another person on the same machine, whose programs run under another user id.
class OtherUserTest : public QObject
{
    Q_OBJECT

private slots:
    void nothingOfOursOpensForAnotherUser()
    {
        if (::geteuid() != 0)
            QSKIP("Only root can run a process as another user.");
        // A home that others may enter, as many are: only our own folders keep them out.
        const QString profile = QFileInfo(QDir::homePath()).path();
        QStringList homes{profile};
        for (const char* variable :
             {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
            homes << qEnvironmentVariable(variable);
        }
        for (const QString& home : homes)
            QVERIFY(QFile::setPermissions(home, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                    | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                                                    | QFile::ExeOther));

        // The service with a file, narvbox with its window, its browser and its hand-over socket.
        test::Cloud cloud;
        cloud.signIn();
        cloud.upload("private.txt", "for my eyes only");
        test::NarvboxWindow narvbox;
        QVERIFY(narvbox.waitUntilShown());
        QVERIFY(test::homePageLoaded());

        // Beside ours: the test's display and window manager, and the graphics driver's cache of compiled shaders.
        const QStringList others{profile + "/display", profile + "/window-manager",
                                 qEnvironmentVariable("XDG_CACHE_HOME") + "/openbox",
                                 qEnvironmentVariable("XDG_CACHE_HOME") + "/mesa_shader_cache"};
        const auto isOthers = [&](const QString& path) {
            return std::ranges::any_of(
                others, [&](const QString& other) { return path == other || path.startsWith(other + '/'); });
        };
        QStringList ours;
        for (QDirIterator entry(profile, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                QDirIterator::Subdirectories);
             entry.hasNext();) {
            const QString path = entry.next();
            if (!homes.contains(path) && !isOthers(path) && !entry.fileInfo().isSymLink())
                ours << path;
        }
        const auto sockets = [&] {
            return std::ranges::count_if(ours, [](const QString& path) {
                struct stat status = {};
                return ::lstat(QFile::encodeName(path), &status) == 0 && S_ISSOCK(status.st_mode);
            });
        };
        // The service's socket, the hand-over socket and narvbox's own.
        QVERIFY2(sockets() >= 2, qPrintable(ours.join('\n')));
        QVERIFY(ours.contains(os::paths::runtimeFile("cloud-service")));
        QVERIFY(ours.contains(os::paths::dataDir() + "/store/metadata.sqlite"));
        QCOMPARE(openedAs(::geteuid(), {os::paths::runtimeFile("cloud-service")}).size(), 1);

        const QStringList opened = openedAs(unusedUserId(), ours);
        QVERIFY2(opened.isEmpty(), qPrintable(opened.join('\n')));
    }

    // A folder that others can write, chosen as the cache's new place: what they put there in the move's way gets
    // nothing of the person's deleted, and what the move puts there is for the person's eyes only.
    void aMoveIntoASharedFolderKeepsOthersOut()
    {
        if (::geteuid() != 0)
            QSKIP("Only root can run a process as another user.");
        const uid_t other = unusedUserId();
        // Homes that others may enter, as many are.
        for (const QString& home : {QFileInfo(QDir::homePath()).path(), QDir::homePath()})
            QVERIFY(QFile::setPermissions(home, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                    | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                                                    | QFile::ExeOther));
        test::Cloud cloud;
        cloud.signIn();
        cloud.open(cloud.upload("private.txt", "for my eyes only"));
        const QString documents = test::homePath("Documents");
        const QMap<QString, QByteArray> mine{{"letter.txt", "dear"}, {"plans/house.txt", "two floors"}};
        for (auto file = mine.cbegin(); file != mine.cend(); ++file)
            test::writeFile(documents + '/' + file.key(), file.value());
        const QString shared = sharedFolder("shared");

        // A link where the staging folder of the move to shared/Cache might be.
        const QByteArray planted = QFile::encodeName(shared + "/.Cache.moving");
        const QByteArray victim = QFile::encodeName(documents);
        QVERIFY(actAs(other, [&] { return ::symlink(victim.constData(), planted.constData()) == 0; }));
        const QString old = cloud.proxy().loginInfo().cloudFileRoot;
        // The move is over once it says so; only then may the next one start.
        bool done = false;
        connect(
            cloud.events(), &KDrelEventObject::signal_notifyActionsMapDefault, this,
            [&](const QMap<QString, QString>& push) { done = done || push.value("cloudCacheMigrateState") == "1"; });
        QVERIFY(cloud.ask("switchCloudCacheLocation", {{"cachePath", shared + "/Cache"}}).ok);
        const bool moved = test::waitFor([&] { return done; });
        disconnect(cloud.events(), nullptr, this, nullptr);
        QCOMPARE(test::treeOf(documents), mine);
        QVERIFY(moved);
        QCOMPARE(cloud.proxy().loginInfo().cloudFileRoot, shared + "/Cache");
        QVERIFY(test::waitFor([&] { return !QFileInfo::exists(old); }));

        // The moved cache is the person's alone, as the data folder is.
        const QString cache = cloud.proxy().loginInfo().cloudFileRoot;
        const QFileDevice::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
                                                | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        QVERIFY(!(QFileInfo(cache).permissions() & others));
        QVERIFY2(rightsBelow(cache).isEmpty(), qPrintable(rightsBelow(cache).join('\n')));
        QStringList cached;
        for (QDirIterator entry(cache, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
             entry.hasNext();)
            cached << entry.next();
        QVERIFY(std::ranges::any_of(cached, [](const QString& path) { return path.endsWith("/private.txt"); }));
        QCOMPARE(openedAs(other, cached), QStringList());

        // Another user who puts a link in the place of the staging folder as soon as it is made; the service is
        // killed then, and at its next start it settles the move that it was making.
        {
            FolderThief thief(other, shared, ".Back.moving", documents);
            QVERIFY(cloud.ask("switchCloudCacheLocation", {{"cachePath", shared + "/Back"}}).ok);
            QVERIFY(thief.waitUntilDone(10000));
            cloud.kill();
        }
        QVERIFY(cloud.ask("getCloudFileCacheSize").ok);
        for (auto file = mine.cbegin(); file != mine.cend(); ++file)
            QCOMPARE(test::readFile(documents + '/' + file.key()), file.value());
        const QMap<QString, QByteArray> kept = test::treeOf(cloud.proxy().loginInfo().cloudFileRoot);
        QVERIFY(std::ranges::any_of(kept.keys(), [&](const QString& path) {
            return path.endsWith("/private.txt") && kept.value(path) == "for my eyes only";
        }));
    }
};

NARVBOX_X11_TEST(OtherUserTest)
#include "other_user_test.moc"
