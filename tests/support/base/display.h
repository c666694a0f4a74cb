#pragma once

#include <QStringList>

namespace test {

/// Starts Xvfb and a window manager and names them in the environment. They end with the profile.
/// NARVBOX_TEST_COMPOSITOR=1 adds a compositor.
bool startDisplay();

/// Runs xdotool, for real input and window queries, and returns what it printed. Events are handled meanwhile.
QString xdotool(const QStringList& arguments);

} // namespace test
