#include "support/program/narvbox_window.h"

#include "platform/os/paths.h"
#include "support/base/display.h"
#include "support/base/runner.h"
#include "support/program/remote_page.h"
#include "support/program/screen.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>

namespace test {
namespace {

/// A quit, by a person or by the system, is a normal end.
constexpr int kQuitExitCode = 0;
constexpr int kHeaderHeight = 52;

/// The scale that the tests give the program.
int scale()
{
    return qEnvironmentVariable("NARVBOX_SCALE").toDouble() > 1 ? 2 : 1;
}

} // namespace

NarvboxWindow::NarvboxWindow(const QStringList& arguments, const QString& program)
    : m_program(program.isEmpty() ? os::paths::program("narvbox") : program)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QTWEBENGINE_REMOTE_DEBUGGING", RemotePage::remoteDebuggingAddress());
    // The test's own windows draw without OpenGL; the program is left to find out for itself, as on a desktop.
    environment.remove("QT_XCB_GL_INTEGRATION");
    setProcessEnvironment(environment);
    setProcessChannelMode(MergedChannels);
    start(m_program, arguments);
    waitForStarted();
}

NarvboxWindow::~NarvboxWindow()
{
    kill();
    waitForFinished();
}

bool NarvboxWindow::waitUntilShown()
{
    return waitFor([this] { return !id().isEmpty(); }, 60000);
}

bool NarvboxWindow::waitUntilHidden()
{
    return waitFor([this] { return id().isEmpty(); });
}

QString NarvboxWindow::id()
{
    return xdotool(
               {"search", "--all", "--onlyvisible", "--pid", QString::number(processId()), "--name", m_titlePattern})
        .section('\n', 0, 0);
}

QRect NarvboxWindow::geometry()
{
    return windowGeometry(id());
}

bool NarvboxWindow::dragBy(const QPoint& offset)
{
    const QRect start = geometry();
    const QPoint grip = start.topLeft() + QPoint(start.width() / 2, kHeaderHeight / 2);
    const QPoint end = grip + offset;
    const auto moveTo = [](const QPoint& point) {
        xdotool({"mousemove", "--sync", QString::number(point.x()), QString::number(point.y())});
    };
    moveTo(grip);
    xdotool({"mousedown", "1"});
    // The window manager takes the move over from the press in its own time; the pointer goes on moving until then.
    const bool followed = waitFor([&] {
        moveTo(end + QPoint(1, 1));
        moveTo(end);
        return geometry().topLeft() == start.topLeft() + offset;
    });
    xdotool({"mouseup", "1"});
    if (!followed) {
        const QPoint now = geometry().topLeft();
        qWarning("The window did not follow the pointer from (%d, %d) to (%d, %d): it is at (%d, %d)", start.x(),
                 start.y(), start.x() + offset.x(), start.y() + offset.y(), now.x(), now.y());
    }
    return followed;
}

QImage NarvboxWindow::header()
{
    const QRect window = geometry();
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, window.x(), window.y(), window.width(), kHeaderHeight * scale())
        .toImage();
}

// Of the grey shapes in the header's right half (the default picture, the unlit badges, the search box's hint), the
// rightmost one that is wider than a badge.
std::optional<QPoint> NarvboxWindow::avatar()
{
    const QImage head = header();
    const QColor grey("#a6adba");
    const auto isGrey = [&](int x, int y) {
        const QColor colour = head.pixelColor(x, y);
        return std::abs(colour.red() - grey.red()) + std::abs(colour.green() - grey.green())
                   + std::abs(colour.blue() - grey.blue())
               < 24;
    };
    QRect shape;
    int gap = 0;
    for (int x = head.width() - 1; x >= head.width() / 2; --x) {
        QRect column;
        for (int y = 0; y < head.height(); ++y) {
            if (isGrey(x, y))
                column |= QRect(x, y, 1, 1);
        }
        if (!column.isEmpty()) {
            shape |= column;
            gap = 0;
            continue;
        }
        // A shape ends at a gap of a few columns.
        if (++gap < 3 * scale() || shape.isEmpty())
            continue;
        if (shape.width() > 24 * scale())
            return geometry().topLeft() + shape.center();
        shape = {};
    }
    return std::nullopt;
}

QString NarvboxWindow::openUserMenu()
{
    std::optional<QPoint> picture;
    if (!waitFor([&] { return (picture = avatar()).has_value(); }))
        return {};
    xdotool({"mousemove", "0", "0"});
    xdotool({"mousemove", "--sync", QString::number(picture->x()), QString::number(picture->y())});
    // Below the picture and as large as a menu, apart from the main window, its shadow, a tooltip of the picture and
    // the shadow of the menu itself.
    QString menu;
    std::ignore = waitFor([&] {
        const QString main = id();
        QStringList below;
        for (const QString& window :
             xdotool({"search", "--all", "--onlyvisible", "--pid", QString::number(processId())})
                 .split('\n', Qt::SkipEmptyParts)) {
            const QRect place = drawnGeometry(window);
            if (window != main && place.top() > picture->y() && place.left() <= picture->x()
                && place.right() >= picture->x() && place.width() > 150 * scale() && place.height() > 100 * scale())
                below << window;
        }
        menu = withoutShadows(below).value(0);
        return !menu.isEmpty();
    });
    return menu;
}

QString NarvboxWindow::waitForOverlay()
{
    QString overlay;
    std::ignore = waitFor([&] {
        const QString main = id();
        const QStringList shown =
            xdotool({"search", "--all", "--onlyvisible", "--pid", QString::number(processId())}).split('\n');
        for (const QString& window : shown) {
            if (!window.isEmpty() && window != main)
                overlay = window;
        }
        return !overlay.isEmpty();
    });
    return overlay;
}

bool NarvboxWindow::command(const QStringList& arguments)
{
    QProcess second;
    second.start(m_program, arguments);
    return waitFor([&] { return second.state() == NotRunning; }) && second.exitStatus() == NormalExit
           && second.exitCode() == 0;
}

bool NarvboxWindow::exits()
{
    return command({"/action=exit"}) && ended();
}

bool NarvboxWindow::ended()
{
    return waitFor([&] { return state() == NotRunning; }) && exitStatus() == NormalExit && exitCode() == kQuitExitCode;
}

QStringList NarvboxWindow::warnings()
{
    m_output += readAll();
    QStringList lines = QString::fromUtf8(m_output).split('\n', Qt::SkipEmptyParts);
    // The engine announces the debugging port that the journeys themselves ask for.
    const auto announcement = [](const QString& line) {
        return line.startsWith("DevTools listening on ") || line.startsWith("Remote debugging server started");
    };
    lines.erase(std::remove_if(lines.begin(), lines.end(), announcement), lines.end());
    return lines;
}

QStringList desktopEntryCommand(const QString& path)
{
    QFile entry(path);
    if (!entry.open(QIODevice::ReadOnly))
        return {};
    for (const QString& line : QString::fromUtf8(entry.readAll()).split('\n')) {
        if (line.startsWith("Exec="))
            return QProcess::splitCommand(line.mid(5));
    }
    return {};
}

} // namespace test
