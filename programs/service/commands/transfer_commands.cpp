#include "programs/service/commands/command_table.h"
#include "programs/service/service.h"

namespace service {
namespace {

/// "/fileTransfer=showTransferUI" and "hideTransferUI": whether a client shows its transfer window, so that
/// transfers that end meanwhile leave no mark. "clearErrorAndFinishStatus": the person has seen how they ended.
void fileTransfer(Service& service, const CommandLine& line)
{
    const QString action = line.value("fileTransfer");
    if (action.compare("showTransferUI", Qt::CaseInsensitive) == 0)
        service.marks.setTransferWindowShown(true);
    else if (action.compare("hideTransferUI", Qt::CaseInsensitive) == 0)
        service.marks.setTransferWindowShown(false);
    else if (action.compare("clearErrorAndFinishStatus", Qt::CaseInsensitive) == 0)
        service.marks.clear(UnreadMarks::kFileTransfer);
    else
        throw Failure{ErrorCode::UnknownMethod,
                      Service::tr("The local cloud service knows no transfer command “%1”.").arg(action)};
}

} // namespace

void addTransferCommands(CommandTable& commands)
{
    commands.add("fileTransfer", fileTransfer, MethodTable::Access::Anybody);
}

} // namespace service
