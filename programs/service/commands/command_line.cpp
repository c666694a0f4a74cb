#include "programs/service/commands/command_line.h"

#include "platform/os/command_text.h"

namespace service {
namespace {

/// Prefix, key, separator and value: one character each.
constexpr int kShortestSwitchWithValue = 4;

bool isSwitch(const QString& token)
{
    return token.size() >= 2 && (token.front() == '/' || token.front() == '-');
}

int separatorPosition(const QString& token)
{
    if (token.size() < kShortestSwitchWithValue)
        return -1;
    const int equals = token.indexOf('=');
    return equals >= 0 ? equals : token.indexOf(':');
}

} // namespace

CommandLine::CommandLine(const QString& text)
{
    for (const QString& token : os::splitCommandText(text)) {
        if (!isSwitch(token))
            continue;
        const int separator = separatorPosition(token);
        const QString key = separator < 0 ? token.mid(1) : token.mid(1, separator - 1);
        if (m_name.isEmpty())
            m_name = key;
        m_switches.insert(key.toLower(), separator < 0 ? QString() : token.mid(separator + 1));
    }
}

} // namespace service
