#pragma once

#include <QString>

/// The log lines of shared windows: the place that writes, then what it has to say.
namespace KSharedWindowsLogger {

void info(const char* where, const QString& detail = {});
/// Written only with the switch "KSharedWindowsDbgLog", which is read once.
void debug(const char* where, const QString& detail);
bool isDebugEnabled();

} // namespace KSharedWindowsLogger
