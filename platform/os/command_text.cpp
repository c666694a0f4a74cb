/*
 * Splits a command text into arguments, and joins arguments into a text that splits back into
 * them. Splitting decides what backslashes mean only once it meets a quotation mark; joining
 * quotes just the arguments that need it.
 */
#include "platform/os/command_text.h"

#include <QRegularExpression>

#include <utility>

namespace os {
namespace {

bool isBlank(QChar character)
{
    return character == ' ' || character == '\t';
}

/// Reads one argument and leaves \a position behind it.
QString readArgument(const QString& text, int& position)
{
    QString argument;
    bool quoted = false;
    int backslashes = 0;
    for (; position < text.size() && (quoted || !isBlank(text[position])); ++position) {
        const QChar character = text[position];
        if (character != '"') {
            argument += character;
            backslashes = character == '\\' ? backslashes + 1 : 0;
            continue;
        }
        // Each pair of backslashes stands for one, and an odd one escapes the quotation mark.
        const int run = std::exchange(backslashes, 0);
        // The backslashes are in the argument already: of three, two are chopped, one stays, and
        // the odd one makes the mark literal.
        argument.chop(run - run / 2);
        if (run % 2 != 0) {
            argument += '"';
            continue;
        }
        if (quoted && position + 1 < text.size() && text[position + 1] == '"')
            argument += text[++position];
        quoted = !quoted;
    }
    return argument;
}

QString quote(QString argument)
{
    static const QRegularExpression special(R"([ \t"])");
    static const QRegularExpression backslashesBeforeQuote(R"((\\+)(?="|\z))");
    // An empty argument is quoted too, or it would vanish between the blanks.
    if (!argument.isEmpty() && !argument.contains(special))
        return argument;
    // Backslashes are doubled before the marks are escaped, or the added ones would be doubled
    // too. Those at the very end count as well, because the closing mark follows them.
    return '"' + argument.replace(backslashesBeforeQuote, R"(\1\1)").replace('"', R"(\")") + '"';
}

} // namespace

QStringList splitCommandText(const QString& text)
{
    QStringList arguments;
    for (int position = 0; position < text.size(); ++position) {
        if (!isBlank(text[position]))
            arguments << readArgument(text, position);
    }
    return arguments;
}

QString joinCommandText(const QStringList& arguments)
{
    QStringList quoted;
    for (const QString& argument : arguments)
        quoted << quote(argument);
    return quoted.join(' ');
}

} // namespace os
