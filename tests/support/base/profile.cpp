#include "support/base/profile.h"

#include "support/base/files.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace test {
namespace {

const char kOwnerVariable[] = "NARVBOX_TEST_OWNER";
const char kHomeVariable[] = "NARVBOX_TEST_HOME";

using Folders = std::vector<std::pair<const char*, QString>>;

/// The profile's folders below its own, each where a desktop keeps it below a home folder named \a person.
Folders personsFolders(const QString& person)
{
    return {
        {"HOME", person},
        {"XDG_CONFIG_HOME", person + "/.config"},
        {"XDG_DATA_HOME", person + "/.local/share"},
        {"XDG_STATE_HOME", person + "/.local/state"},
        {"XDG_CACHE_HOME", person + "/.cache"},
        {"XDG_RUNTIME_DIR", "run"},
        {"TMPDIR", "tmp"},
    };
}

const Folders kTestFolders = {
    {"HOME", "home"},
    {"XDG_CONFIG_HOME", "config"},
    {"XDG_DATA_HOME", "data"},
    {"XDG_STATE_HOME", "state"},
    {"XDG_CACHE_HOME", "cache"},
    {"XDG_RUNTIME_DIR", "run"},
    {"TMPDIR", "tmp"},
};

bool writeWhole(const char* path, const QByteArray& text)
{
    const int file = ::open(path, O_WRONLY | O_CLOEXEC);
    const bool written = file >= 0 && ::write(file, text.constData(), size_t(text.size())) == text.size();
    if (file >= 0)
        ::close(file);
    return written;
}

/// A mount namespace for this process and those that it starts, and a user namespace for it unless this process is
/// root; the process must have one thread still.
bool enterNamespaces()
{
    const uid_t user = ::getuid();
    const gid_t group = ::getgid();
    if (::unshare(user == 0 ? CLONE_NEWNS : CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return false;
    if (user != 0
        && !(writeWhole("/proc/self/setgroups", "deny")
             && writeWhole("/proc/self/uid_map", QByteArray::number(user) + ' ' + QByteArray::number(user) + " 1")
             && writeWhole("/proc/self/gid_map", QByteArray::number(group) + ' ' + QByteArray::number(group) + " 1"))) {
        return false;
    }
    // What is mounted from here on reaches no other namespace.
    return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

/// Shows \a profile as \a place, with what \a place held beside it, so that a checkout or a build below it stays
/// where it was; what \a profile holds already comes in place of anything of the same name.
bool mountInPlace(const QString& profile, const QString& place)
{
    const QByteArray placeName = QFile::encodeName(place);
    const int before = ::open(placeName.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (before < 0)
        return false;
    const QString seen = QStringLiteral("/proc/self/fd/%1/").arg(before);
    const QStringList entries =
        QDir(seen).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    bool mounted =
        ::mount(QFile::encodeName(profile).constData(), placeName.constData(), nullptr, MS_BIND, nullptr) == 0;
    for (const QString& entry : entries) {
        if (!mounted || QFileInfo::exists(profile + '/' + entry))
            continue;
        const QString target = place + '/' + entry;
        // A bind mount needs a mount point of the same kind.
        mounted = QFileInfo(seen + entry).isDir() ? QDir().mkdir(target) : QFile(target).open(QIODevice::WriteOnly);
        mounted = mounted
                  && ::mount(QFile::encodeName(seen + entry).constData(), QFile::encodeName(target).constData(),
                             nullptr, MS_BIND | MS_REC, nullptr)
                         == 0;
    }
    ::close(before);
    return mounted;
}

/// Zero for a process that has ended.
qint64 parentOf(qint64 pid)
{
    const QByteArray status = readFile(QStringLiteral("/proc/%1/stat").arg(pid));
    const QByteArrayList fields = status.mid(status.lastIndexOf(')') + 2).split(' ');
    return fields.first() == "Z" ? 0 : fields.value(1).toLongLong();
}

bool descendsFrom(qint64 pid, qint64 ancestor)
{
    while (pid > 1 && pid != ancestor)
        pid = parentOf(pid);
    return pid == ancestor;
}

void signalAndWait(const QList<qint64>& pids, int signal, int patienceMs)
{
    for (const qint64 pid : pids)
        ::kill(pid, signal);
    for (const qint64 pid : pids) {
        while (parentOf(pid) != 0 && patienceMs-- > 0)
            ::usleep(1000);
    }
}

} // namespace

// The name is short because socket paths hold only 107 bytes.
Profile::Profile()
    : m_dir("/tmp/nbXXXXXX")
{
    if (!m_dir.isValid())
        qFatal("No folder for the test profile: %s", qPrintable(m_dir.errorString()));
    const QString home = QDir::cleanPath(qEnvironmentVariable(kHomeVariable));
    const QFileInfo place(home);
    if (!home.isEmpty() && (!place.isAbsolute() || QDir(place.path()).isRoot() || !QFileInfo(place.path()).isDir()))
        qFatal("%s names no folder in an existing one below the root: %s", kHomeVariable, qPrintable(home));
    const Folders folders = home.isEmpty() ? kTestFolders : personsFolders(place.fileName());
    for (const auto& [variable, name] : folders) {
        const QString path = m_dir.filePath(name);
        QDir().mkpath(path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // The folder that they are seen in: the profile's own, or where a person's home would be.
    QString root = m_dir.path();
    if (!home.isEmpty()) {
        m_mountedRoot = place.path();
        if (!enterNamespaces() || !mountInPlace(m_dir.path(), m_mountedRoot))
            qFatal("The test profile cannot be shown at %s: %s", qPrintable(home), std::strerror(errno));
        root = m_mountedRoot;
    }
    for (const auto& [variable, name] : folders)
        qputenv(variable, QFile::encodeName(root + '/' + name));

    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_CURRENT_DESKTOP", "QT_QPA_PLATFORMTHEME"})
        qunsetenv(variable);
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    qputenv("LC_ALL", "C.UTF-8");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");

    // Detached programs become our children rather than init's, which is how they are found again.
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    qputenv(kOwnerVariable, QByteArray::number(::getpid()));
}

Profile::~Profile()
{
    // The X server removes its socket only when it is asked to end.
    signalAndWait(processes("Xvfb"), SIGTERM, 2000);
    while (!processes().isEmpty())
        killProcesses();
    while (::waitpid(-1, nullptr, WNOHANG) > 0) { }
    // Off the folder that is removed next, with all that was shown beside it.
    if (!m_mountedRoot.isEmpty() && ::umount2(QFile::encodeName(m_mountedRoot).constData(), MNT_DETACH) != 0)
        qFatal("The test profile stays shown at %s: %s", qPrintable(m_mountedRoot), std::strerror(errno));
}

QString mountSmallDisk(const QString& folder, qint64 bytes)
{
    QDir().mkpath(folder);
    if (::unshare(CLONE_NEWNS) != 0)
        return "no mount namespace: " + qt_error_string(errno);
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
        || ::mount("narvbox-test", QFile::encodeName(folder).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                   QByteArray("size=" + QByteArray::number(bytes)).constData())
               != 0) {
        return "no small disk: " + qt_error_string(errno);
    }
    return {};
}

QList<qint64> processes(const QString& text)
{
    const qint64 owner = qgetenv(kOwnerVariable).toLongLong();
    QList<qint64> found;
    for (const QString& name : QDir("/proc").entryList({"[1-9]*"}, QDir::Dirs)) {
        const qint64 pid = name.toLongLong();
        if (pid != owner && pid != ::getpid() && descendsFrom(pid, owner)
            && readFile("/proc/" + name + "/cmdline").replace('\0', ' ').contains(text.toUtf8())) {
            found << pid;
        }
    }
    return found;
}

qint64 peakMemoryKiB(qint64 process)
{
    for (const QByteArray& line : readFile(QStringLiteral("/proc/%1/status").arg(process)).split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).simplified().split(' ').value(0).toLongLong();
    }
    return -1;
}

double mainThreadSeconds(qint64 process)
{
    static const double ticksPerSecond = double(::sysconf(_SC_CLK_TCK));
    const QByteArray stat = readFile(QStringLiteral("/proc/%1/task/%1/stat").arg(process));
    // The name, in parentheses, may hold spaces; utime and stime are the 12th and 13th field after it.
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 12 ? (fields[11].toDouble() + fields[12].toDouble()) / ticksPerSecond : 0;
}

void killProcesses(const QString& text)
{
    signalAndWait(processes(text), SIGKILL, 30000);
}

} // namespace test
