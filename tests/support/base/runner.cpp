/*
 * Runs one registered test class in a forked child, inside a private profile and, where the test
 * asks for it, on an X display. Static registrations fill a map before main(); run() looks the
 * name up, prepares the surroundings, forks, and turns the child's end into its own exit code. The
 * application object is made only after the fork.
 */
#include "support/base/runner.h"

#include "platform/os/paths.h"
#include "support/base/display.h"
#include "support/base/profile.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>

namespace test {
namespace {

struct Entry
{
    Screen screen;
    std::function<std::unique_ptr<QObject>()> create;
};

std::map<QString, Entry>& entries()
{
    // A static inside a function is built at its first use, so registrations from other source
    // files find the map ready, whatever order their static objects are initialized in.
    static std::map<QString, Entry> all;
    return all;
}

[[noreturn]] void runTest(const Entry& entry, int argc, char** argv, const ApplicationFactory& createApplication)
{
    // The application sees the program's name alone. It keeps a reference to this count, which
    // must therefore outlive it.
    int applicationArgc = 1;
    const auto application = createApplication(applicationArgc, argv);
    // Without its first argument, the command line is QtTest's.
    const int failures = QTest::qExec(entry.create().get(), argc - 1, argv + 1);
    // _exit() flushes no stdio buffers, so waiting output would be lost.
    std::fflush(nullptr);
    // Like Narvbox itself, a test ends without running static destructors.
    ::_exit(failures == 0 ? 0 : 1);
}

} // namespace

bool registerTest(const char* sourceFile, Screen screen, std::function<std::unique_ptr<QObject>()> create)
{
    // "tests/a/b_test.cpp" registers as "b_test". For a name already taken, emplace() keeps the
    // first entry and this returns false.
    return entries().emplace(QFileInfo(sourceFile).baseName(), Entry{screen, std::move(create)}).second;
}

int run(int argc, char** argv, const ApplicationFactory& createApplication)
{
    const auto found = entries().find(argc > 1 ? argv[1] : "");
    if (found == entries().end()) {
        std::fprintf(stderr, "usage: %s TEST [QtTest arguments], where TEST is one of\n", argv[0]);
        for (const auto& entry : entries())
            std::fprintf(stderr, "  %s\n", qPrintable(entry.first));
        return 2;
    }

    // The test is a child process, so that the profile and all it started are cleared away even after a crash.
    const Profile profile;
    const Screen screen = found->second.screen;
    if (screen != Screen::Offscreen && !startDisplay(screen == Screen::X11TwoScreens)) {
        std::fprintf(stderr, "Xvfb, openbox or the compositor did not start\n");
        return 1;
    }
    const pid_t child = ::fork();
    if (child == 0)
        runTest(found->second, argc, argv, createApplication);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        return 1;
    if (WIFSIGNALED(status))
        std::fprintf(stderr, "The test was ended by signal %d\n", WTERMSIG(status));
    // Only a child that exited by itself has an exit status.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

int slowdown()
{
    // A sanitized build is several times slower; its runs say how much longer to wait.
    static const int slowdown = std::max(1, qEnvironmentVariableIntValue("NARVBOX_TEST_SLOWDOWN"));
    // An unset or non-numeric variable reads as 0, which max() raises to 1.
    return slowdown;
}

bool waitFor(const std::function<bool()>& condition, int timeoutMs)
{
    // At slowdown 3, the default 30000 ms become 90000.
    const QDeadlineTimer deadline(qint64(timeoutMs) * slowdown());
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QEventLoop loop;
        QTimer::singleShot(2, &loop, &QEventLoop::quit);
        loop.exec();
        // Objects given to deleteLater() may outlast a nested loop; this lets a condition wait for
        // their end.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

void reportFigure(const QString& name, double value, const QString& unit, double limit)
{
    std::printf("FIGURE %-64s %10.2f %-6s", qPrintable(name), value, qPrintable(unit));
    if (limit > 0)
        std::printf(" (at most %g: %s)", limit, value <= limit ? "kept" : "MISSED");
    std::printf("\n");
    std::fflush(stdout);
}

QString testProgram(const QString& name)
{
    return os::paths::program("../testbin/" + name);
}

} // namespace test
