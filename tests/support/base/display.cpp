#include "support/base/display.h"

#include "support/base/files.h"
#include "support/base/runner.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <poll.h>
#include <tuple>
#include <unistd.h>
#include <xcb/xcb.h>

namespace test {
namespace {

bool startQuietly(const QString& program, const QStringList& arguments, const QString& outputFile = {},
                  qint64* pid = nullptr)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardOutputFile(outputFile.isEmpty() ? QProcess::nullDevice() : outputFile);
    process.setStandardErrorFile(QProcess::nullDevice());
    return process.startDetached(pid);
}

/// There is no event loop yet.
bool pollFor(const std::function<bool()>& condition)
{
    const QDeadlineTimer deadline(60000);
    while (!condition() && !deadline.hasExpired())
        ::usleep(5000);
    return condition();
}

xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    const auto cookie = xcb_intern_atom(connection, false, uint16_t(std::strlen(name)), name);
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : XCB_NONE;
}

/// Whether a compositing manager holds the screen's selection, which is how Qt and every client tell that there is one.
bool compositorRuns()
{
    int screen = 0;
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(xcb_connect(nullptr, &screen),
                                                                                  &xcb_disconnect);
    if (xcb_connection_has_error(connection.get()))
        return false;
    const xcb_atom_t selection = atom(connection.get(), ("_NET_WM_CM_S" + QByteArray::number(screen)).constData());
    if (selection == XCB_NONE)
        return false;
    const std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner(
        xcb_get_selection_owner_reply(connection.get(), xcb_get_selection_owner(connection.get(), selection), nullptr),
        &std::free);
    return owner && owner->owner != XCB_NONE;
}

/// Asks the window manager for the frame that it would give a window, and waits for its answer: whatever the server
/// sent it before the question, it has handled by then.
bool roundTripThroughWindowManager()
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> owner(connection, &xcb_disconnect);
    if (xcb_connection_has_error(connection))
        return false;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_atom_t frameExtents = atom(connection, "_NET_FRAME_EXTENTS");

    // Never mapped: the window manager answers for it without managing it.
    const xcb_window_t window = xcb_generate_id(connection);
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_EVENT_MASK, &events);
    xcb_client_message_event_t request = {};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = window;
    request.type = atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    xcb_send_event(connection, false, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&request));
    xcb_flush(connection);

    const QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired()) {
        while (const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event{xcb_poll_for_event(connection),
                                                                                      &std::free}) {
            if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY
                && reinterpret_cast<const xcb_property_notify_event_t*>(event.get())->atom == frameExtents) {
                return true;
            }
        }
        if (xcb_connection_has_error(connection))
            return false;
        pollfd input{xcb_get_file_descriptor(connection), POLLIN, 0};
        ::poll(&input, 1, int(std::min<qint64>(deadline.remainingTime(), 100)));
    }
    return false;
}

/// The server turns to the keyboard that the tests type with at its first key, and tells every program that the
/// keyboard changed. The window manager then lets go of its keys while it binds them anew, so that a close key
/// pressed meanwhile reaches the window instead. A key that means nothing, ahead of every test, leaves that behind.
bool settleKeyboard()
{
    // xdotool ends once the server has taken its key, so the window manager hears of the change before the question.
    return QProcess::execute("xdotool", {"key", "shift"}) == 0 && roundTripThroughWindowManager();
}

/// The small screen of a laptop, in pixels before scaling, with the panel that its desktop keeps along its foot.
constexpr int kSmallWidth = 1280;
constexpr int kSmallHeight = 720;
constexpr int kPanelHeight = 48;

QList<quint32> workArea(xcb_connection_t* connection, xcb_window_t root)
{
    const auto cookie =
        xcb_get_property(connection, false, root, atom(connection, "_NET_WORKAREA"), XCB_ATOM_CARDINAL, 0, 4);
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection, cookie, nullptr), &std::free);
    QList<quint32> values;
    if (!reply || reply->format != 32)
        return values;
    const auto* numbers = static_cast<const quint32*>(xcb_get_property_value(reply.get()));
    for (int i = 0; i < xcb_get_property_value_length(reply.get()) / 4; ++i)
        values << numbers[i];
    return values;
}

/// A panel of \a height pixels along the foot of the screen, as a desktop keeps one for its tasks, and waits until the
/// window manager has taken its strip out of the work area. The panel's connection stays open while the tests run.
bool addPanel(int height)
{
    static xcb_connection_t* const connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection))
        return false;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const int width = screen->width_in_pixels;
    const xcb_window_t panel = xcb_generate_id(connection);
    const uint32_t values[] = {0x2b2f36};
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, panel, screen->root, 0,
                      int16_t(screen->height_in_pixels - height), uint16_t(width), uint16_t(height), 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL, values);
    // Where it asked to be, rather than where the window manager would place a new window.
    constexpr uint32_t kPositionAndSize = 1 | 2 | 4 | 8;
    const uint32_t hints[18] = {kPositionAndSize, 0, uint32_t(screen->height_in_pixels - height), uint32_t(width),
                                uint32_t(height)};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, panel, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32,
                        18, hints);
    const xcb_atom_t dock = atom(connection, "_NET_WM_WINDOW_TYPE_DOCK");
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, panel, atom(connection, "_NET_WM_WINDOW_TYPE"),
                        XCB_ATOM_ATOM, 32, 1, &dock);
    // Left, right, top and bottom, then where along each edge: the whole foot.
    const uint32_t strut[] = {0, 0, 0, uint32_t(height), 0, 0, 0, 0, 0, 0, 0, uint32_t(width - 1)};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, panel, atom(connection, "_NET_WM_STRUT_PARTIAL"),
                        XCB_ATOM_CARDINAL, 32, 12, strut);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, panel, atom(connection, "_NET_WM_STRUT"), XCB_ATOM_CARDINAL,
                        32, 4, strut);
    xcb_map_window(connection, panel);
    xcb_flush(connection);
    const int expected = screen->height_in_pixels - height;
    return pollFor([&] {
        const QList<quint32> area = workArea(connection, screen->root);
        return area.size() == 4 && int(area[3]) == expected;
    });
}

/// Xvfb with \a arguments, which names its display in \a numberFile once it takes connections. It does not reset when
/// its last client leaves: a reset drops the clients that are still connecting, and a program that starts while a
/// query such as xdotool's leaves would not get its display.
XServer startXvfb(QStringList arguments, const QString& numberFile)
{
    arguments << "-displayfd"
              << "1"
              << "-noreset"
              << "-nolisten"
              << "tcp";
    XServer server;
    if (!startQuietly("Xvfb", arguments, numberFile, &server.pid)
        || !pollFor([&] { return readFile(numberFile).endsWith('\n'); }))
        return {};
    server.display = ':' + readFile(numberFile).trimmed();
    return server;
}

} // namespace

bool startDisplay(bool twoScreens)
{
    // Two screens have the room of one scaled by 2, so that a window fits on either.
    const int scale = qEnvironmentVariable("NARVBOX_SCALE").toDouble() > 1 || twoScreens ? 2 : 1;
    const bool small = qEnvironmentVariableIntValue("NARVBOX_TEST_SMALL_SCREEN") != 0 && !twoScreens;
    const QString screen =
        QStringLiteral("%1x%2x24").arg((small ? kSmallWidth : 1600) * scale).arg((small ? kSmallHeight : 1000) * scale);
    QStringList arguments = {"-screen", "0", screen, "-dpi", "96"};
    if (twoScreens) {
        arguments << "-screen"
                  << "1" << screen << "+xinerama"
                  << "-extension"
                  << "RANDR";
        qputenv("QT_SCREEN_SCALE_FACTORS", "1;2");
    }
    const XServer server = startXvfb(arguments, homePath("../display"));
    if (server.display.isEmpty())
        return false;
    qputenv("DISPLAY", server.display.toLatin1());
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("QT_XCB_GL_INTEGRATION", "none");

    const QString readyFile = homePath("../window-manager");
    if (!startQuietly("openbox", {"--sm-disable", "--startup", "touch " + readyFile}))
        return false;
    if (!pollFor([&] { return QFile::exists(readyFile); }) || !settleKeyboard())
        return false;
    if (small && !addPanel(kPanelHeight * scale))
        return false;
    // Windows made before the compositor is up would be made for a screen without one.
    return qEnvironmentVariableIntValue("NARVBOX_TEST_COMPOSITOR") == 0
           || (startQuietly("xcompmgr", {}) && pollFor(compositorRuns));
}

XServer startXServer(const QString& screen)
{
    static int started = 0;
    return startXvfb({"-screen", "0", screen, "-dpi", "96"}, homePath(QStringLiteral("../display-%1").arg(++started)));
}

QString xdotool(const QStringList& arguments)
{
    // A search walks the whole tree of windows, and a window that goes while it does, such as a menu or a tool tip,
    // ends it on the X server's error before it has printed anything: a search that ended so is made again. A
    // command that gives input is never repeated.
    constexpr int kSearches = 10;
    const bool searches = arguments.value(0) == "search";
    for (int attempt = 1;; ++attempt) {
        QProcess process;
        process.start("xdotool", arguments);
        if (!waitFor([&] { return process.state() == QProcess::NotRunning; }))
            qWarning("xdotool %s did not end", qPrintable(arguments.join(' ')));
        const QString output = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
        const bool lost = output.isEmpty() && process.readAllStandardError().contains("X Error of failed request");
        if (!searches || !lost || attempt == kSearches)
            return output;
    }
}

QStringList windowsNamed(const QString& title)
{
    return xdotool({"search", "--onlyvisible", "--name", '^' + title + '$'}).split('\n', Qt::SkipEmptyParts);
}

QString theWindowNamed(const QString& title, int timeoutMs)
{
    QString window;
    const bool found = waitFor(
        [&] {
            const QStringList windows = windowsNamed(title);
            window = windows.size() == 1 ? windows.first() : QString();
            return !window.isEmpty();
        },
        timeoutMs);
    return found ? window : QString();
}

QRect windowGeometry(const QString& id)
{
    QHash<QString, int> values;
    for (const QString& line : xdotool({"getwindowgeometry", "--shell", id}).split('\n'))
        values.insert(line.section('=', 0, 0), line.section('=', 1).toInt());
    return {values.value("X"), values.value("Y"), values.value("WIDTH"), values.value("HEIGHT")};
}

QRect drawnGeometry(const QString& id)
{
    bool isNumber = false;
    const xcb_window_t window = id.toUInt(&isNumber);
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(xcb_connect(nullptr, nullptr),
                                                                                  &xcb_disconnect);
    if (!isNumber || xcb_connection_has_error(connection.get()))
        return {};
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection.get())).data->root;
    const auto size = xcb_get_geometry(connection.get(), window);
    const auto place = xcb_translate_coordinates(connection.get(), window, root, 0, 0);
    const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> sizeReply(
        xcb_get_geometry_reply(connection.get(), size, nullptr), &std::free);
    const std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> placeReply(
        xcb_translate_coordinates_reply(connection.get(), place, nullptr), &std::free);
    if (!sizeReply || !placeReply)
        return {};
    return {placeReply->dst_x, placeReply->dst_y, sizeReply->width, sizeReply->height};
}

void pressIn(const QString& window, const QStringList& keys)
{
    // Under load the window manager may hand the focus back to the window that had it a moment after it gave it to
    // this one, and the keys would go there: they go once this window has held the focus for a while.
    QElapsedTimer held;
    std::ignore = waitFor(
        [&] {
            if (xdotool({"getactivewindow"}).trimmed() != window) {
                held.invalidate();
                xdotool({"windowactivate", "--sync", window});
                return false;
            }
            if (!held.isValid())
                held.start();
            return held.elapsed() >= 200;
        },
        10000);
    xdotool(QStringList{"key", "--clearmodifiers", "--delay", "50"} + keys);
}

bool answerFileDialog(const QString& title, const QString& path)
{
    const QString window = theWindowNamed(title);
    if (window.isEmpty())
        return false;
    xdotool({"windowactivate", "--sync", window});
    xdotool({"type", "--delay", "20", path});
    xdotool({"key", "Return"});
    return waitFor([&] { return windowsNamed(title).isEmpty(); });
}

} // namespace test
