#pragma once

#include <chrono>

/// The settings that all users of shared windows have in common.
namespace sharedwindows {

/// The serial in the server's name. Both go to the file at once, since other processes act on it.
int serverKeySerial();
void setServerKeySerial(int serial);

/// How often in a row connecting may fail before the next serial is tried. Read once.
int getMaxConnectTimes();
/// How long a client waits for an answer. Read once.
std::chrono::milliseconds taskTimeout();

} // namespace sharedwindows
