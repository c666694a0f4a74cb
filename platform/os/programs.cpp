#include "platform/os/programs.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QThread>

#include <csignal>
#include <cstdlib>
#include <limits>
#include <thread>
#include <vector>

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace os {

namespace {

enum class Detach { No, Yes };

/// Starts \a program with its streams on /dev/null, by spawning rather than forking: a forked copy of a process with
/// many threads, such as the browser's, can stop for good before it reaches the program, on a lock that another thread
/// held at the fork. Detached, it runs in a session of its own, as a program that a person started, with no signal
/// blocked. The name is looked up in the PATH unless it is a path. With a \a talk descriptor, that one is the
/// standard input and output. Answers the child, or 0.
pid_t spawn(const QString& program, const QStringList& arguments, const QString& workingDir, Detach detach,
            int talk = -1)
{
    QByteArrayList words = {QFile::encodeName(program)};
    for (const QString& argument : arguments)
        words << QFile::encodeName(argument);
    std::vector<char*> argv;
    for (QByteArray& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (talk >= 0 && stream != STDERR_FILENO)
            ::posix_spawn_file_actions_adddup2(&actions, talk, stream);
        else
            ::posix_spawn_file_actions_addopen(&actions, stream, "/dev/null", O_RDWR, 0);
    }
    // Nothing else that this process holds is passed on: not the browser engine's sockets, such as its debugging port,
    // which are open across a start, nor a lock or the service's connection.
    ::posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    const QByteArray folder = QFile::encodeName(workingDir);
    if (!folder.isEmpty())
        ::posix_spawn_file_actions_addchdir_np(&actions, folder.constData());
    posix_spawnattr_t attributes;
    ::posix_spawnattr_init(&attributes);
    if (detach == Detach::Yes) {
        sigset_t none;
        sigemptyset(&none);
        ::posix_spawnattr_setsigmask(&attributes, &none);
        ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK);
    }

    pid_t child = 0;
    const bool started = ::posix_spawnp(&child, argv.front(), &actions, &attributes, argv.data(), environ) == 0;
    ::posix_spawnattr_destroy(&attributes);
    ::posix_spawn_file_actions_destroy(&actions);
    return started ? child : 0;
}

} // namespace

bool startDetached(const QString& program, const QStringList& arguments, const QString& workingDir, qint64* processId)
{
    // A null character would cut its argument short.
    if (program.contains(QChar::Null) || arguments.join(' ').contains(QChar::Null))
        return false;
    const pid_t child = spawn(program, arguments, workingDir, Detach::Yes);
    if (child == 0)
        return false;
    // It stays a child of this process until it ends, and is then collected, so that it leaves no zombie.
    std::thread([child] { ::waitpid(child, nullptr, 0); }).detach();
    if (processId)
        *processId = child;
    return true;
}

std::unique_ptr<ChildProgram> ChildProgram::start(const QString& program, const QStringList& arguments)
{
    if (program.contains(QChar::Null) || arguments.join(' ').contains(QChar::Null))
        return {};
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        return {};
    const pid_t child = spawn(program, arguments, {}, Detach::No, ends[1]);
    ::close(ends[1]);
    if (child == 0) {
        ::close(ends[0]);
        return {};
    }
    return std::unique_ptr<ChildProgram>(new ChildProgram(child, ends[0]));
}

ChildProgram::ChildProgram(qint64 process, int socket)
    : m_process(process)
    , m_socket(socket)
{
}

ChildProgram::~ChildProgram()
{
    constexpr int kPatienceMs = 1000;
    constexpr int kPollMs = 5;
    ::close(m_socket);
    const auto child = pid_t(m_process);
    const QDeadlineTimer deadline(m_failed ? 0 : kPatienceMs);
    while (::waitpid(child, nullptr, WNOHANG) == 0) {
        if (deadline.hasExpired()) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
            return;
        }
        QThread::msleep(kPollMs);
    }
}

namespace {

/// Until the descriptor is ready for \a events; false at the deadline.
bool waitUntilReady(int descriptor, short events, const QDeadlineTimer& deadline)
{
    for (;;) {
        pollfd ready{descriptor, events, 0};
        const int found =
            ::poll(&ready, 1, int(std::min<qint64>(deadline.remainingTime(), std::numeric_limits<int>::max())));
        if (found > 0)
            return true;
        if (found == 0 || errno != EINTR)
            return false;
    }
}

} // namespace

bool ChildProgram::write(const QByteArray& bytes, const QDeadlineTimer& deadline)
{
    for (qint64 sent = 0; sent < bytes.size();) {
        if (!waitUntilReady(m_socket, POLLOUT, deadline))
            return failed();
        // A program that ended is no reason for a signal that would end this one.
        const ssize_t written =
            ::send(m_socket, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (written < 0 && errno != EINTR && errno != EAGAIN)
            return failed();
        sent += std::max<ssize_t>(written, 0);
    }
    return true;
}

bool ChildProgram::read(char* into, qint64 size, const QDeadlineTimer& deadline)
{
    for (qint64 received = 0; received < size;) {
        if (!waitUntilReady(m_socket, POLLIN, deadline))
            return failed();
        const ssize_t got = ::recv(m_socket, into + received, size_t(size - received), MSG_DONTWAIT);
        if (got == 0 || (got < 0 && errno != EINTR && errno != EAGAIN))
            return failed();
        received += std::max<ssize_t>(got, 0);
    }
    return true;
}

void endWithParent()
{
    const pid_t parent = ::getppid();
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The parent may have ended before it was asked to tell.
    if (::getppid() != parent)
        ::raise(SIGKILL);
}

void closeInheritedDescriptors()
{
    constexpr unsigned kFirst = STDERR_FILENO + 1;
    if (::close_range(kFirst, ~0U, 0) == 0)
        return;
    for (long descriptor = kFirst, end = ::sysconf(_SC_OPEN_MAX); descriptor < end; ++descriptor)
        ::close(int(descriptor));
}

bool raiseOpenFileLimit()
{
    rlimit limit = {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return false;
    if (limit.rlim_cur == limit.rlim_max)
        return true;
    limit.rlim_cur = limit.rlim_max;
    return ::setrlimit(RLIMIT_NOFILE, &limit) == 0;
}

int openFileLimit()
{
    rlimit limit = {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return std::numeric_limits<int>::max();
    return int(std::min<rlim_t>(limit.rlim_cur, std::numeric_limits<int>::max()));
}

bool startAndWatch(const QString& program, const QStringList& arguments)
{
    return startAndWait(program, arguments, kWatchPatienceMs).value_or(EXIT_SUCCESS) == EXIT_SUCCESS;
}

std::optional<int> startAndWait(const QString& program, const QStringList& arguments, int patienceMs)
{
    constexpr int kPollMs = 10;

    // QProcess either forgets the exit code, or takes the program down with it.
    const pid_t child = spawn(program, arguments, {}, Detach::No);
    if (child == 0)
        return -1;
    int status = 0;
    const QDeadlineTimer deadline(patienceMs);
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (deadline.hasExpired())
            return std::nullopt;
        QThread::msleep(kPollMs);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool isProgram(const QString& path)
{
    const QFileInfo info(path);
    QFile file(path);
    if (!info.isFile() || !info.isExecutable() || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(4);
    return head.startsWith("#!") || head == "\177ELF";
}

namespace {

/// A script, a machine-code program or a desktop entry, by what the file holds.
bool holdsAProgram(const QString& path)
{
    constexpr qint64 kHead = 4096;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(kHead);
    if (head.startsWith("#!") || head.startsWith("\177ELF"))
        return true;
    // A desktop entry may begin with comments.
    for (const QByteArray& line : head.split('\n')) {
        const QByteArray text = line.trimmed();
        if (!text.isEmpty() && !text.startsWith('#'))
            return text == "[Desktop Entry]";
    }
    return false;
}

} // namespace

bool runsWhenOpened(const QString& path)
{
    const QFileInfo file(path);
    const QString target = file.canonicalFilePath();
    const QMimeDatabase types;
    for (const QMimeType& type :
         {types.mimeTypeForFile(target), types.mimeTypeForFile(target, QMimeDatabase::MatchContent)}) {
        if (type.inherits("application/x-desktop") || type.inherits("application/x-executable")
            || type.inherits("application/x-sharedlib"))
            return true;
    }
    return isProgram(path) || file.suffix() == "desktop" || holdsAProgram(target);
}

bool isTrustedProgram(const QString& path)
{
    if (!path.startsWith('/') || path.contains(QChar::Null))
        return false;
    const QFileInfo program(QFileInfo(path).canonicalFilePath());
    if (!program.isFile() || !program.isExecutable() || program.permission(QFile::WriteOther))
        return false;
    struct stat folder = {};
    if (::stat(QFile::encodeName(program.path()), &folder) != 0)
        return false;
    if ((folder.st_mode & S_IWOTH) && !(folder.st_mode & S_ISVTX))
        return false;
    // Whoever owns the running program is trusted already: that is how a suite that another account installed works.
    const uint owner = program.ownerId();
    return owner == 0 || owner == ::geteuid() || owner == QFileInfo("/proc/self/exe").ownerId();
}

QStringList processArguments()
{
    QFile file("/proc/self/cmdline");
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList arguments;
    for (const QByteArray& argument : file.readAll().split('\0'))
        arguments.append(QString::fromUtf8(argument));
    // Every argument ends in a null character, so the last piece is none.
    arguments.removeLast();
    return arguments;
}

QFunctionPointer loadedFunction(const QString& libraryFileName, const char* name)
{
    void* library = ::dlopen(QFile::encodeName(libraryFileName), RTLD_LAZY | RTLD_NOLOAD);
    if (!library)
        return nullptr;
    const auto function = reinterpret_cast<QFunctionPointer>(::dlsym(library, name));
    ::dlclose(library);
    return function;
}

} // namespace os
