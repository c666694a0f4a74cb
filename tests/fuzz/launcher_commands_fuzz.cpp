// The launcher's command line: its switches, the suite's links and the commands that signed links carry. Commands
// also come from web pages, so whatever the arguments say, the launcher may start nothing but Narvbox and the
// desktop's opener, and the opener never with a program.
//
// The input is the launcher's arguments, separated by zero bytes. No program starts here: this target takes the place
// of the operating system's process starts and notes them, and a scripted service fails what the launcher asks.

#include "fuzz/fuzz.h"
#include "platform/os/paths.h"
#include "platform/os/programs.h"
#include "programs/launcher/commands.h"
#include "support/scripted/scripted_service.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace {

QList<QStringList> starts;

void checkStarts()
{
    const QStringList openers = {QStandardPaths::findExecutable("xdg-open"), QStandardPaths::findExecutable("gio")};
    for (const QStringList& start : std::exchange(starts, {})) {
        const QString& program = start.first();
        if (program == os::paths::program("narvbox"))
            continue;
        fuzz::check(openers.contains(program), "only Narvbox and the desktop's opener are started", start.join(' '));
        const QString target = start.last();
        fuzz::check(!os::isProgram(target), "the opener is given no program", target);
    }
}

} // namespace

namespace os {

// These take the place of the platform's own, in this program only.
bool startDetached(const QString& program, const QStringList& arguments, const QString&, qint64*)
{
    starts << QStringList(program) + arguments;
    return true;
}

bool startAndWatch(const QString& program, const QStringList& arguments)
{
    return startDetached(program, arguments);
}

} // namespace os

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::setUp();
    static test::ScriptedService* service = [] {
        // The file manager is asked through the session bus, which a test has none of.
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        return new test::ScriptedService;
    }();
    Q_UNUSED(service);

    QStringList arguments = fuzz::text(data, size).split(QChar(0));
    if (arguments == QStringList{QString()})
        arguments.clear();
    const launcher::Outcome outcome = launcher::runCommand(arguments);
    fuzz::check(outcome.code >= launcher::Outcome::Done && outcome.code <= launcher::Outcome::Unavailable,
                "the exit code is one of the launcher's");
    fuzz::check((outcome.code == launcher::Outcome::Done) == outcome.notice.isEmpty(),
                "a command that did not work says why", outcome.notice);
    checkStarts();
    return 0;
}
