/*
 * Turns a command's tokens into a map from lower-case key to value: tokens that isCommandSwitch()
 * refuses are passed over, and the rest are cut in two at one separator, if they have one.
 */
#include "platform/os/command_switches.h"

namespace os {
namespace {

/// Prefix, key, separator and value: one character each.
constexpr int kShortestSwitchWithValue = 4;

int separatorPosition(const QString& token)
{
    if (token.size() < kShortestSwitchWithValue)
        return -1;
    // An equals sign wins even behind a colon, so "-x:a=b" has the key "x:a" and the value "b".
    const int equals = token.indexOf('=');
    return equals >= 0 ? equals : token.indexOf(':');
}

} // namespace

bool isCommandSwitch(const QString& token)
{
    return token.size() >= 2 && (token.front() == '/' || token.front() == '-');
}

CommandSwitch splitCommandSwitch(const QString& token)
{
    const int separator = separatorPosition(token);
    if (separator < 0)
        return {token.mid(1).toLower(), QString()};
    return {token.mid(1, separator - 1).toLower(), token.mid(separator + 1)};
}

QMap<QString, QString> commandSwitches(const QStringList& tokens)
{
    QMap<QString, QString> switches;
    for (const QString& token : tokens) {
        if (isCommandSwitch(token)) {
            auto [key, value] = splitCommandSwitch(token);
            switches.insert(key, value);
        }
    }
    return switches;
}

} // namespace os
