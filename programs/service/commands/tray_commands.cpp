#include "programs/service/commands/command_table.h"
#include "programs/service/service.h"

namespace service {
namespace {

/// "/ClearAllTrayUnread=TeamFile /MessageType=": the person has looked at what the marks of that type are about. A
/// message type clears only its own mark of the type.
void clearAllTrayUnread(Service& service, const CommandLine& line)
{
    const QString type = line.value("ClearAllTrayUnread");
    if (type.isEmpty())
        throw Failure{ErrorCode::InvalidArgument, Service::tr("The command line names no kind of mark to clear.")};
    service.marks.clear(type, line.value("MessageType"));
}

} // namespace

void addTrayCommands(CommandTable& commands)
{
    commands.add("ClearAllTrayUnread", clearAllTrayUnread);
}

} // namespace service
