#pragma once

#include <QStringList>

namespace test {

/// Starts Xvfb and a window manager and names them in the environment. They end with the profile.
/// NARVBOX_TEST_COMPOSITOR=1 adds a compositor.
bool startDisplay();

/// Runs xdotool, for real input and window queries, and returns what it printed. Events are handled meanwhile.
QString xdotool(const QStringList& arguments);

/// The windows in sight whose whole title is \a title, which holds no sign that a pattern reads, as the window
/// manager knows them.
QStringList windowsNamed(const QString& title);
/// Until exactly one window in sight has the title \a title; its id, or empty.
QString theWindowNamed(const QString& title);
/// Gives the window the focus and types \a keys into it, as xdotool names them.
void pressIn(const QString& window, const QStringList& keys);
/// Answers the file or folder dialog in sight whose title is \a title as a person would: types \a path and confirms;
/// whether the dialog came and went.
[[nodiscard]] bool answerFileDialog(const QString& title, const QString& path);

} // namespace test
