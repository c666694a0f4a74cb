#include "core/command_line.h"

#include "platform/os/command_text.h"

namespace {

/// Prefix, key, separator and value: one character each.
constexpr int kShortestSwitchWithValue = 4;

int separatorPosition(const QString& token)
{
    if (token.size() < kShortestSwitchWithValue)
        return -1;
    const int equals = token.indexOf('=');
    return equals >= 0 ? equals : token.indexOf(':');
}

} // namespace

bool KCommandLine::parse(const QString& commandLine)
{
    return parse(os::splitCommandText(commandLine));
}

bool KCommandLine::parse(const QStringList& arguments)
{
    m_args = arguments;
    m_switches.clear();
    for (const QString& token : arguments) {
        if (isSwitch(token))
            parseSwitch(token);
    }
    return !m_args.isEmpty();
}

bool KCommandLine::contains(const QString& key) const
{
    return m_switches.contains(key.toLower());
}

QString KCommandLine::value(const QString& key) const
{
    return m_switches.value(key.toLower());
}

bool KCommandLine::isSwitch(const QString& token)
{
    return token.size() >= 2 && (token.front() == '/' || token.front() == '-');
}

void KCommandLine::parseSwitch(const QString& token)
{
    const int separator = separatorPosition(token);
    if (separator < 0)
        m_switches.insert(token.mid(1).toLower(), QString());
    else
        m_switches.insert(token.mid(1, separator - 1).toLower(), token.mid(separator + 1));
}
