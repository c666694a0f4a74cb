#pragma once

#include <QRect>
#include <QStringList>

namespace test {

/// Starts Xvfb and a window manager and names them in the environment. They end with the profile.
/// NARVBOX_TEST_COMPOSITOR=1 adds a compositor; NARVBOX_TEST_SMALL_SCREEN=1 makes the screen a laptop's, 1280x720
/// before scaling, with a panel along its foot that the work area leaves out. With \a twoScreens Qt sees two screens of
/// twice the usual size, the second one scaled by 2 through QT_SCREEN_SCALE_FACTORS: Xvfb's Xinerama, without RandR,
/// which would show Qt the first alone. Xvfb lays both at the origin, so a window goes to the second only when it is
/// put there, or when it does not fit on the first.
bool startDisplay(bool twoScreens = false);

/// An X server beside the tests' display, started as that one is but without a window manager, for a test that takes a
/// display away from a program. It ends with the profile unless the test ends it sooner.
struct XServer
{
    /// As DISPLAY names it (":N"); empty when the server did not start.
    QString display;
    qint64 pid = 0;
};
XServer startXServer(const QString& screen);

/// Runs xdotool, for real input and window queries, and returns what it printed. Events are handled meanwhile.
QString xdotool(const QStringList& arguments);

/// The windows in sight whose whole title is \a title, which holds no sign that a pattern reads, as the window
/// manager knows them.
QStringList windowsNamed(const QString& title);
/// Until exactly one window in sight has the title \a title; its id, or empty.
QString theWindowNamed(const QString& title, int timeoutMs = 20000);
/// Where the window \a id is on the screen, as the window manager knows it; empty when it knows no such window.
QRect windowGeometry(const QString& id);
/// Where the window \a id is drawn on the screen, inside any frame of the window manager's, as the X server has it:
/// windowGeometry() counts the offset of such a frame twice. Empty when there is no such window.
QRect drawnGeometry(const QString& id);
/// Gives the window the focus and types \a keys into it, as xdotool names them.
void pressIn(const QString& window, const QStringList& keys);
/// Answers the file or folder dialog in sight whose title is \a title as a person would: types \a path and confirms;
/// whether the dialog came and went.
[[nodiscard]] bool answerFileDialog(const QString& title, const QString& path);

} // namespace test
