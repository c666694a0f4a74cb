#include "syncassistant/page_log.h"

#include "platform/runtime/logger.h"

namespace narvbox {

namespace {

constexpr int kLoggedPayload = 160;

} // namespace

void logHandler(const QString& name, const QString& message)
{
    KxLoggerLite::writeInfo("KNarvBox", QString("syncAssistant %1 %2").arg(name, message));
}

void logHost(int line, const QString& method, const QString& message)
{
    KxLoggerLite::writeInfo("syncassistant", QString("%1 %2  %3").arg(line).arg(method, message));
}

QString boundedForLog(const QString& text)
{
    if (text.size() <= kLoggedPayload)
        return text;
    return QString("%1... (%2 characters)").arg(text.left(kLoggedPayload)).arg(text.size());
}

} // namespace narvbox
