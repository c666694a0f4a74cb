#include "sharedwindows/logger.h"

#include "core/settings/setting.h"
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
    static const bool enabled = narvbox::Setting<bool>(narvbox::Store::Cloud, "KSharedWindowsDbgLog").value();
    return enabled;
}

} // namespace KSharedWindowsLogger
