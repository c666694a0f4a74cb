#include "platform/runtime/logger.h"

#include "platform/runtime/detail/log_file.h"
#include "platform/runtime/runtime.h"

#include <QDateTime>
#include <QLoggingCategory>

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

/// What is meant for the error stream alone.
Q_LOGGING_CATEGORY(consoleOnly, "narvbox.console", QtInfoMsg)

QtMessageHandler previousHandler = nullptr;

const char* levelOf(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return "debug";
    case QtInfoMsg:
        return "info";
    case QtWarningMsg:
        return "warning";
    case QtCriticalMsg:
        return "critical";
    case QtFatalMsg:
        break;
    }
    return "fatal";
}

void relayQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // Writing the log may itself make Qt speak.
    thread_local bool relaying = false;
    const char* category = context.category ? context.category : "default";
    if (!relaying && qstrcmp(category, consoleOnly().categoryName()) != 0) {
        relaying = true;
        writeLine(levelOf(type), category, text);
        // Qt ends the process after a fatal message, which leaves no time for the buffer.
        if (type == QtFatalMsg)
            logFile().flush();
        relaying = false;
    }
    if (previousHandler)
        previousHandler(type, context, text);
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
    qCInfo(consoleOnly, "%s", qUtf8Printable(qzr::detail::withoutSecrets(text)));
}

void KxLoggerLite::hideSecret(const QString& secret)
{
    qzr::detail::addSecret(secret);
}

void KxLoggerLite::takeQtMessages()
{
    static const bool taken = [] {
        previousHandler = qInstallMessageHandler(relayQtMessage);
        return true;
    }();
    Q_UNUSED(taken);
}

QString KxLoggerLite::flush()
{
    return logFile().flush();
}
