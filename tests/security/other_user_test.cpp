#include "platform/os/paths.h"
#include "support/base/profile.h"
#include "support/base/runner.h"
#include "support/cloud/cloud.h"
#include "support/program/browser_pages.h"
#include "support/program/narvbox_window.h"

#include <QDirIterator>

#include <cstring>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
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
};

NARVBOX_X11_TEST(OtherUserTest)
#include "other_user_test.moc"
