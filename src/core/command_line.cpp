#include "core/command_line.h"

#include "platform/os/command_switches.h"
#include "platform/os/command_text.h"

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
    return os::isCommandSwitch(token);
}

void KCommandLine::parseSwitch(const QString& token)
{
    const os::CommandSwitch split = os::splitCommandSwitch(token);
    m_switches.insert(split.key, split.value);
}
