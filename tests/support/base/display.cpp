#include "support/base/display.h"

#include "support/base/files.h"
#include "support/base/runner.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>

#include <unistd.h>

namespace test {
namespace {

bool startQuietly(const QString& program, const QStringList& arguments, const QString& outputFile = {})
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardOutputFile(outputFile.isEmpty() ? QProcess::nullDevice() : outputFile);
    process.setStandardErrorFile(QProcess::nullDevice());
    return process.startDetached();
}

/// There is no event loop yet.
bool pollFor(const std::function<bool()>& condition)
{
    const QDeadlineTimer deadline(60000);
    while (!condition() && !deadline.hasExpired())
        ::usleep(5000);
    return condition();
}

} // namespace

bool startDisplay()
{
    const QString numberFile = homePath("../display");
    const int scale = qEnvironmentVariable("NARVBOX_SCALE").toDouble() > 1 ? 2 : 1;
    const QString screen = QStringLiteral("%1x%2x24").arg(1600 * scale).arg(1000 * scale);
    if (!startQuietly("Xvfb", {"-displayfd", "1", "-screen", "0", screen, "-dpi", "96", "-noreset", "-nolisten", "tcp"},
                      numberFile)
        || !pollFor([&] { return readFile(numberFile).endsWith('\n'); })) {
        return false;
    }
    qputenv("DISPLAY", ':' + readFile(numberFile).trimmed());
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("QT_XCB_GL_INTEGRATION", "none");

    const QString readyFile = homePath("../window-manager");
    if (!startQuietly("openbox", {"--sm-disable", "--startup", "touch " + readyFile}))
        return false;
    if (qEnvironmentVariableIntValue("NARVBOX_TEST_COMPOSITOR") != 0 && !startQuietly("xcompmgr", {}))
        return false;
    return pollFor([&] { return QFile::exists(readyFile); });
}

QString xdotool(const QStringList& arguments)
{
    QProcess process;
    process.start("xdotool", arguments);
    if (!waitFor([&] { return process.state() == QProcess::NotRunning; }))
        qWarning("xdotool %s did not end", qPrintable(arguments.join(' ')));
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

} // namespace test
