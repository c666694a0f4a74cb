#pragma once

#include <QString>

/// The program's log: a buffered file of bounded size, <program>.log in the state folder. Any thread may write.
class KxLoggerLite
{
public:
    static void writeInfo(const QString& tag, const QString& text);
    static void writeWarning(const QString& tag, const QString& text);
    /// Goes to the standard error stream instead, with the same masking.
    static void writeToConsole(const QString& text);

    /// From now on what Qt and its modules say is written to the log too, under its category, and still reaches the
    /// error stream. Qt chooses which categories speak, so QT_LOGGING_RULES switches more on ("qt.qpa.*=true").
    static void takeQtMessages();

    /// From now on \a secret is masked wherever it would appear in the log or in a usage event.
    static void hideSecret(const QString& secret);

    /// Writes what is buffered, and returns the file's path.
    static QString flush();
};
