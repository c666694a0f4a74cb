/*
 * Carries a signal from its handler to the event loop: the handler sets a flag and writes one byte
 * to a socket pair, and a notifier on the other end reads it and calls the given function.
 */
#include "platform/os/end_signals.h"

#include <QSocketNotifier>

#include <atomic>
#include <csignal>

#include <sys/socket.h>
#include <unistd.h>

namespace os {
namespace {

int requests[2] = {-1, -1};
std::atomic<bool> signalled = false;

void requestEnd(int)
{
    // Set before the byte goes, so that endedBySignal() already holds when end() runs.
    signalled = true;
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(requests[1], &byte, 1);
}

} // namespace

bool endOnSignals(QObject* context, std::function<void()> end)
{
    if (requests[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, requests) != 0)
        return false;
    auto* notifier = new QSocketNotifier(requests[0], QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context, [end = std::move(end)] {
        char byte = 0;
        [[maybe_unused]] const auto read = ::read(requests[0], &byte, 1);
        end();
    });
    // The handlers come last, so that the sockets exist before a signal can write to them.
    struct sigaction action = {};
    action.sa_handler = requestEnd;
    for (const int signal : {SIGTERM, SIGINT})
        ::sigaction(signal, &action, nullptr);
    return true;
}

bool endedBySignal()
{
    return signalled;
}

} // namespace os
