#include "programs/service/commands/command_line.h"

#include "platform/os/command_switches.h"
#include "platform/os/command_text.h"

namespace service {

CommandLine::CommandLine(const QString& text)
{
    const QStringList tokens = os::splitCommandText(text);
    for (const QString& token : tokens) {
        if (!os::isCommandSwitch(token))
            continue;
        // The name keeps its case; the keys are compared without it.
        if (m_name.isEmpty())
            m_name = token.mid(1, os::splitCommandSwitch(token).key.size());
    }
    m_switches = os::commandSwitches(tokens);
}

} // namespace service
