#include "fuzz/fuzz.h"

#include "support/base/profile.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace fuzz {
namespace {

// Both stay until the process ends: a fuzzing run ends with exit(), and never tears the application down. The
// replaying driver removes the profile once its runs are over (fuzzTearDown).
test::Profile* profile = nullptr;
QCoreApplication* instance = nullptr;

void dropNotices(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type != QtFatalMsg)
        return;
    std::fprintf(stderr, "%s\n", qUtf8Printable(message));
    std::abort();
}

} // namespace

void setUp(Application application)
{
    if (profile)
        return;
    profile = new test::Profile;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(dropNotices);
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    if (application == Application::Widgets)
        instance = new QApplication(argc, argv);
    else
        instance = new QCoreApplication(argc, argv);
}

} // namespace fuzz

extern "C" void fuzzTearDown()
{
    delete std::exchange(fuzz::profile, nullptr);
}

namespace fuzz {

QString text(const std::uint8_t* data, std::size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
}

void fail(const char* rule, const QString& detail)
{
    std::fprintf(stderr, "Broken: %s\n%s\n", rule, qUtf8Printable(detail));
    std::abort();
}

} // namespace fuzz
