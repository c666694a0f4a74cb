#include "platform/os/programs.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <csignal>
#include <limits>
#include <thread>
#include <vector>

#include <dlfcn.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace os {

namespace {

enum class Detach { No, Yes };

/// Starts \a program with its streams on /dev/null, by spawning rather than forking: a forked copy of a process with
/// many threads, such as the browser's, can stop for good before it reaches the program, on a lock that another thread
/// held at the fork. Detached, it runs in a session of its own, as a program that a person started, with no signal
/// blocked. The name is looked up in the PATH unless it is a path. Answers the child, or 0.
pid_t spawn(const QString& program, const QStringList& arguments, const QString& workingDir, Detach detach)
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
    for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
        ::posix_spawn_file_actions_addopen(&actions, stream, "/dev/null", O_RDWR, 0);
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
    constexpr int kPatienceMs = 3000;
    constexpr int kPollMs = 10;

    // QProcess either forgets the exit code, or takes the program down with it.
    const pid_t child = spawn(program, arguments, {}, Detach::No);
    int status = 0;
    const QDeadlineTimer deadline(kPatienceMs);
    while (child != 0 && ::waitpid(child, &status, WNOHANG) == 0 && !deadline.hasExpired())
        QThread::msleep(kPollMs);
    return child != 0 && status == 0;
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
