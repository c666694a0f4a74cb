#include "core/helpers/debug_output.h"

#include "core/settings/debug.h"
#include "platform/runtime/logger.h"

namespace narvbox::NarvBoxHelper {

bool isDebugViewLogEnabled()
{
    static const bool enabled = settings::debugViewLog.value() == "true";
    return enabled;
}

void debugOutput(const QString& text)
{
    KxLoggerLite::writeToConsole("[narvbox] " + text);
}

} // namespace narvbox::NarvBoxHelper
