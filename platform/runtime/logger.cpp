#include "platform/runtime/logger.h"

#include "platform/runtime/detail/log_file.h"
#include "platform/runtime/runtime.h"

#include <QDateTime>

#include <unistd.h>

namespace {

constexpr int kTextLimit = 4096;

qzr::detail::LogFile& logFile()
{
    static auto* const file = new qzr::detail::LogFile(qzr::applicationName() + ".log");
    return *file;
}

void writeLine(const QString& level, const QString& tag, const QString& text)
{
    QString message = qzr::detail::withoutSecrets(text).left(kTextLimit);
    // A file name with a line break in it must not pass for an entry of its own.
    message.replace('\n', "\\n").replace('\r', "\\r");
    const QString time = QDateTime::currentDateTime().toString(Qt::ISODateWithMs);
    logFile().append(QString("%1 %2 %3 [%4] %5").arg(time, QString::number(::getpid()), level, tag, message).toUtf8());
}

} // namespace

void KxLoggerLite::writeInfo(const QString& tag, const QString& text)
{
    writeLine("info", tag, text);
}

void KxLoggerLite::writeWarning(const QString& tag, const QString& text)
{
    writeLine("warning", tag, text);
}

void KxLoggerLite::writeToConsole(const QString& text)
{
    qInfo("%s", qUtf8Printable(qzr::detail::withoutSecrets(text)));
}

void KxLoggerLite::hideSecret(const QString& secret)
{
    qzr::detail::addSecret(secret);
}

QString KxLoggerLite::flush()
{
    return logFile().flush();
}
