#pragma once

#include <QString>

/// Performance markers. With NARVBOX_PERF=1 in the environment, each span's duration goes to the log.
namespace PerfProxy {

extern const bool g_perfToolEnabled;

/// A label that says in which circumstances a span was measured.
struct KEnvState
{
    QString label;
};

void PerfLogBegin(const QString& name);
void PerfLogBegin2(const QString& name, const KEnvState& state);
/// Ends the innermost span of this thread.
void PerfLogEnd();

} // namespace PerfProxy
