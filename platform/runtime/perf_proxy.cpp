/*
 * Times nested spans on a stack of each thread's own and logs a span's duration when it ends.
 * Begin and end calls must therefore pair up on one thread.
 */
#include "platform/runtime/perf_proxy.h"

#include "platform/runtime/logger.h"

#include <QElapsedTimer>

#include <vector>

namespace PerfProxy {
namespace {

struct Span
{
    QString name;
    QElapsedTimer timer;
};

thread_local std::vector<Span> openSpans;

} // namespace

const bool g_perfToolEnabled = qEnvironmentVariableIntValue("NARVBOX_PERF") != 0;

void PerfLogBegin(const QString& name)
{
    if (g_perfToolEnabled)
        openSpans.emplace_back(Span{name, {}}).timer.start();
}

void PerfLogBegin2(const QString& name, const KEnvState& state)
{
    // Tested here as well, so that no label is put together while measuring is off.
    if (g_perfToolEnabled)
        PerfLogBegin(name + " (" + state.label + ')');
}

void PerfLogEnd()
{
    // Also the way out when measuring is off, as nothing was pushed then.
    if (openSpans.empty())
        return;
    const Span& span = openSpans.back();
    KxLoggerLite::writeInfo("perf",
                            span.name + ": " + QString::number(span.timer.nsecsElapsed() / 1e6, 'f', 2) + " ms");
    // Comes last, since span refers to the element that this removes.
    openSpans.pop_back();
}

} // namespace PerfProxy
