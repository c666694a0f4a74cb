#include "support/base/profile.h"

#include "support/base/files.h"

#include <QDir>

#include <csignal>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace test {
namespace {

const char kOwnerVariable[] = "NARVBOX_TEST_OWNER";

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
    const std::pair<const char*, const char*> folders[] = {
        {"HOME", "home"},
        {"XDG_CONFIG_HOME", "config"},
        {"XDG_DATA_HOME", "data"},
        {"XDG_STATE_HOME", "state"},
        {"XDG_CACHE_HOME", "cache"},
        {"XDG_RUNTIME_DIR", "run"},
        {"TMPDIR", "tmp"},
    };
    for (const auto& [variable, name] : folders) {
        const QString path = m_dir.filePath(name);
        QDir().mkdir(path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv(variable, QFile::encodeName(path));
    }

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

void killProcesses(const QString& text)
{
    signalAndWait(processes(text), SIGKILL, 30000);
}

} // namespace test
