/*
 * Keeps commands under lower-cased names, and runs the one that a line's first switch names, once
 * its access is checked.
 */
#include "programs/service/commands/command_table.h"

#include "programs/service/service.h"

namespace service {

CommandTable::CommandTable(Service& service)
    : m_service(service)
{
}

void CommandTable::add(const QString& name, Handler handler, MethodTable::Access access)
{
    // A name added twice, even in another case, replaces the earlier command.
    m_commands.insert(name.toLower(), {name, handler, access});
}

void CommandTable::run(const QString& text) const
{
    const CommandLine line(text);
    // An unknown name, or none, yields a default Command, whose null handler marks the miss.
    const Command command = m_commands.value(line.name().toLower());
    if (!command.handler) {
        throw Failure{ErrorCode::UnknownMethod,
                      line.name().isEmpty()
                          ? Service::tr("The command line names no command.")
                          : Service::tr("The local cloud service knows no command “%1”.").arg(line.name())};
    }
    // Checked before the handler starts, so a refused command has changed nothing.
    if (command.access == MethodTable::Access::SignedIn && !m_service.account.isSignedIn())
        throw Failure{ErrorCode::NotSignedIn, Service::tr("Please sign in first.")};
    command.handler(m_service, line);
}

QStringList CommandTable::names() const
{
    QStringList names;
    for (const Command& command : m_commands)
        names << command.name;
    return names;
}

} // namespace service
