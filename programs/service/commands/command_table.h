#pragma once

#include "programs/service/commands/command_line.h"
#include "programs/service/methods/method_table.h"

namespace service {

/// The command lines that clients send with "narvBoxAsynCommandLine", by the name of their first switch, looked up
/// without regard to case. A handler reads the rest of the line and fails by throwing Failure, which the caller
/// receives as a failed reply.
class CommandTable
{
public:
    using Handler = void (*)(Service&, const CommandLine&);

    explicit CommandTable(Service& service);

    void add(const QString& name, Handler handler, MethodTable::Access access = MethodTable::Access::SignedIn);
    /// Throws Failure for a command line that names no known command, and for one that needs a sign-in.
    void run(const QString& text) const;
    /// In no particular order.
    QStringList names() const;

private:
    struct Command
    {
        QString name;
        Handler handler = nullptr;
        MethodTable::Access access = MethodTable::Access::SignedIn;
    };

    Service& m_service;
    QHash<QString, Command> m_commands;
};

// One file for each.
void addTrayCommands(CommandTable& commands);
void addTransferCommands(CommandTable& commands);
void addRadarCommands(CommandTable& commands);

} // namespace service
