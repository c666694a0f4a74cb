#include "support/base/display.h"

#include "support/base/files.h"
#include "support/base/runner.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>

#include <cstdlib>
#include <memory>
#include <unistd.h>
#include <xcb/xcb.h>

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

/// Whether a compositing manager holds the screen's selection, which is how Qt and every client tell that there is one.
bool compositorRuns()
{
    int screen = 0;
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(xcb_connect(nullptr, &screen),
                                                                                  &xcb_disconnect);
    if (xcb_connection_has_error(connection.get()))
        return false;
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(screen);
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(connection.get(), xcb_intern_atom(connection.get(), 0, name.size(), name.constData()),
                              nullptr),
        &std::free);
    if (!atom)
        return false;
    const std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner(
        xcb_get_selection_owner_reply(connection.get(), xcb_get_selection_owner(connection.get(), atom->atom), nullptr),
        &std::free);
    return owner && owner->owner != XCB_NONE;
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
    if (!pollFor([&] { return QFile::exists(readyFile); }))
        return false;
    // Windows made before the compositor is up would be made for a screen without one.
    return qEnvironmentVariableIntValue("NARVBOX_TEST_COMPOSITOR") == 0
           || (startQuietly("xcompmgr", {}) && pollFor(compositorRuns));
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
