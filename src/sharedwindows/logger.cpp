/*
 * Writes each log line as the place, a space and the detail, with debug lines under their own tag.
 */
#include "sharedwindows/logger.h"

#include "core/settings/debug.h"
#include "platform/runtime/logger.h"

namespace KSharedWindowsLogger {

void info(const char* where, const QString& detail)
{
    KxLoggerLite::writeInfo("KSharedWindows", QString(where) + ' ' + detail);
}

void debug(const char* where, const QString& detail)
{
    if (isDebugEnabled())
        KxLoggerLite::writeInfo("KSharedWindows-Dbg", QString(where) + ' ' + detail);
}

bool isDebugEnabled()
{
    // Evaluated on the first call; a later change of the setting waits for the next process start.
    static const bool enabled = narvbox::settings::sharedWindowsDebugLog.value();
    return enabled;
}

} // namespace KSharedWindowsLogger
