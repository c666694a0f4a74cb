#include "platform/os/paths.h"
#include "platform/os/programs.h"
#include "programs/service/service.h"
#include "schema/drel_types.h"
#include "schema/results_types.h"

namespace service {
namespace {

using namespace narv::drel;

QueryDesktopSyncStateResult queryDesktopSyncState(Service& service, const QueryDesktopSyncStateArg&)
{
    const DesktopSync::Status status = service.desktopSync.status();
    QueryDesktopSyncStateResult result;
    result.syncState = status.state;
    result.fileCount = status.count;
    return result;
}

QueryDesktopSyncSwitchStateResult queryDesktopSyncSwitchState(Service& service, const QueryDesktopSyncSwitchStateArg&)
{
    QueryDesktopSyncSwitchStateResult result;
    result.switchOn = service.desktopSync.isOn();
    return result;
}

void turnOnDesktopSync(Service& service, const TurnOnDesktopSyncArg& arg)
{
    service.desktopSync.turnOn(arg.fileTotalSize);
}

void turnOffDesktopSync(Service& service, const Entries&)
{
    service.desktopSync.turnOff();
}

Entries checkDesktopSyncSwitchConflict(Service& service, const CheckDesktopSyncSwitchConflictArg& arg)
{
    const QString conflict = service.desktopSync.conflict(arg.fileTotalSize);
    return {{"conflict", conflict.isEmpty() ? "false" : "true"}, {"reason", conflict}};
}

/// A passive check only tells; another one tries again what failed.
Entries checkDesktopSyncWorkWell(Service& service, const CheckDesktopSyncWorkWellArg& arg)
{
    const auto passive = arg.extraParam.find("passive");
    const bool repair = passive == arg.extraParam.end() || passive->second != "true";
    const QString problem = service.desktopSync.check(repair);
    return {{"workWell", problem.isEmpty() ? "true" : "false"}, {"problem", problem}};
}

/// The service has no windows: Narvbox shows what was asked for, since a second start of it hands its switches to the
/// one that runs.
void showInNarvbox(const QStringList& switches)
{
    if (!os::startDetached(os::paths::program("narvbox"), switches))
        throw Failure{ErrorCode::Failed, Service::tr("Narvbox could not be started.")};
}

/// The settings of desktop sync are those of its sync folder, in the list of sync folders.
void showDesktopSyncSetting(Service&, const ShowDesktopSyncSettingArg&)
{
    showInNarvbox({"/options=showsyncfolderlist"});
}

/// The transfers, or with "showErrorPage" those that failed.
void notifyShowTransDetail(Service&, const NotifyShowtTransDeatilArg& arg)
{
    const auto errors = arg.extraParam.find("showErrorPage");
    QStringList switches{"/tab=FileTransfer"};
    if (errors != arg.extraParam.end() && errors->second == "true")
        switches << "/trayState=error";
    showInNarvbox(switches);
}

} // namespace

void addDesktopSyncMethods(MethodTable& methods)
{
    methods.add("queryDesktopSyncState", queryDesktopSyncState);
    methods.add("queryDesktopSyncSwitchState", queryDesktopSyncSwitchState);
    methods.add("turnOnDesktopSync", turnOnDesktopSync);
    methods.add("turnOffDesktopSync", turnOffDesktopSync);
    methods.add("checkDesktopSyncSwitchConflict", checkDesktopSyncSwitchConflict);
    methods.add("checkDesktopSyncWorkWell", checkDesktopSyncWorkWell);
    methods.add("showDesktopSyncSetting", showDesktopSyncSetting);
    methods.add("notifyShowTransDetail", notifyShowTransDetail, MethodTable::Access::Anybody);
}

} // namespace service
