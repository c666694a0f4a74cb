#include "core/helpers/debug_output.h"

#include "core/settings/setting.h"
#include "platform/runtime/logger.h"

namespace narvbox::NarvBoxHelper {

bool isDebugViewLogEnabled()
{
    static const bool enabled = Setting<QString>(Store::Cloud, "debugviewlog/narvbox/enableLog").value() == "true";
    return enabled;
}

void debugOutput(const QString& text)
{
    KxLoggerLite::writeToConsole("[narvbox] " + text);
}

} // namespace narvbox::NarvBoxHelper
