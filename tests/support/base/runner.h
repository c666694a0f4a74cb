#pragma once

#include <QTest>

#include <functional>
#include <memory>

namespace test {

enum class Screen {
    Offscreen,
    X11,
    /// An X server with two screens, the second one scaled by 2 (startDisplay()).
    X11TwoScreens,
};

/// Makes the class of one source file known to the runner, under that file's name.
bool registerTest(const char* sourceFile, Screen screen, std::function<std::unique_ptr<QObject>()> create);

using ApplicationFactory = std::function<std::unique_ptr<QCoreApplication>(int& argc, char** argv)>;

/// The body of every test program's main(): `program <file name> [QtTest arguments]`. The test runs in a private
/// profile, which exists before the application object does.
int run(int argc, char** argv, const ApplicationFactory& createApplication);

/// How many times longer than a plain build a run takes: NARVBOX_TEST_SLOWDOWN, which a slower build sets, or 1.
int slowdown();

/// Runs the event loop until \a condition holds; false when it does not in time. The time is multiplied by
/// slowdown().
[[nodiscard]] bool waitFor(const std::function<bool()>& condition, int timeoutMs = 30000);

/// Prints one measured figure for ./dev bench. With a limit, the line says whether the figure keeps to it.
void reportFigure(const QString& name, double value, const QString& unit, double limit = 0);

/// A program of testbin/.
QString testProgram(const QString& name);

} // namespace test

#define NARVBOX_REGISTER_TEST(Class, screen)                                                                           \
    [[maybe_unused]] static const bool registered##Class =                                                             \
        test::registerTest(__FILE__, screen, [] { return std::make_unique<Class>(); });

/// Closes a test file, ahead of the include of its moc file.
#define NARVBOX_TEST(Class) NARVBOX_REGISTER_TEST(Class, test::Screen::Offscreen)
/// The same for a test that needs an X server with a window manager, for itself and the programs that it starts.
#define NARVBOX_X11_TEST(Class) NARVBOX_REGISTER_TEST(Class, test::Screen::X11)
/// The same on two screens, the second one scaled by 2.
#define NARVBOX_TWO_SCREENS_TEST(Class) NARVBOX_REGISTER_TEST(Class, test::Screen::X11TwoScreens)
