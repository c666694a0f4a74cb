#pragma once

#include <QObject>

#include <functional>

namespace os {

/// Makes SIGTERM and SIGINT end this program as its own way of quitting does: \a end runs from the event loop of the
/// thread of \a context, and the program goes on to its usual end, with what that flushes and removes. False when it
/// cannot be arranged; the signals then end the program at once, as before.
bool endOnSignals(QObject* context, std::function<void()> end);

/// Whether one of those signals has asked this program to end.
bool endedBySignal();

} // namespace os
