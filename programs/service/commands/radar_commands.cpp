/*
 * Turns command lines about the radar and its backups into calls on the service. Each handler
 * first turns the line's text into a source number, and throws Failure when that is not possible,
 * so a refused line changes no setting. The switch and path handlers then store the setting and
 * tell the running radar, while the backup handlers pass the source to the service's radarBackup.
 */
#include "programs/service/commands/command_table.h"
#include "programs/service/radar/radar_places.h"
#include "programs/service/service.h"
#include "programs/service/store/names.h"

#include <QFileInfo>

namespace service {
namespace {

int sourceOf(const CommandLine& line, const char* key)
{
    // An absent or non-numeric value leaves this false, so its 0 is never taken for a source.
    bool ok = false;
    const int source = line.value(key).toInt(&ok);
    if (!ok || !isRadarSource(source))
        throw Failure{ErrorCode::InvalidArgument, Service::tr("The command line names no radar.")};
    return source;
}

/// "/openRadarSwitch /type=3": the person turned the radar of downloads on.
void openRadarSwitch(Service& service, const CommandLine& line)
{
    const int source = sourceOf(line, "type");
    // The stored switch and the running watch are changed together, or they would disagree.
    setRadarSwitch(source, true);
    service.radar.setWatching(source, true);
}

void closeRadarSwitch(Service& service, const CommandLine& line)
{
    const int source = sourceOf(line, "type");
    setRadarSwitch(source, false);
    service.radar.setWatching(source, false);
}

/// "/ChangeRadarMonitorPath /dirType=1 /dirPath=<Base64 of the folder>": a messenger keeps its received files there.
void changeRadarMonitorPath(Service& service, const CommandLine& line)
{
    const int source = sourceOf(line, "dirType");
    const QString folder = QString::fromUtf8(QByteArray::fromBase64(line.value("dirPath").toLatin1()));
    // Canonical paths have links and ".." resolved, so a link into the storage folder is
    // recognised too. The path of a folder that does not exist comes out empty and skips the
    // comparison.
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    const QString own = QFileInfo(service.storage.folder).canonicalFilePath();
    if (!canonical.isEmpty() && (canonical == own || liesBelow(canonical, own)))
        throw Failure{ErrorCode::InvalidArgument, Service::tr("Narvbox keeps its own files in this folder.")};
    setRadarMonitorPath(source, folder);
    service.radar.reload(source);
}

int backupOf(const CommandLine& line)
{
    const int source = RadarBackup::sourceOf(line.value("BackupType"));
    // Zero stands for a name that matches no backup.
    if (source == 0)
        throw Failure{ErrorCode::InvalidArgument, Service::tr("The command line names no backup.")};
    return source;
}

/// "/SwitchBackupStatus=true /BackupType=tencentRadar"
void switchBackupStatus(Service& service, const CommandLine& line)
{
    const QString on = line.value("SwitchBackupStatus");
    // The comparison is exact: "True", "1" or a missing value is refused, and not taken for off.
    if (on != "true" && on != "false")
        throw Failure{ErrorCode::InvalidArgument, Service::tr("The command line says neither on nor off.")};
    service.radarBackup.setOn(backupOf(line), on == "true");
}

/// "/GetBackupResult -RelativePath=<folder> -BackupType=tencentRadar": the counts come as a message of their own. The
/// backup type alone names the folder, whose path may hold blanks.
void getBackupResult(Service& service, const CommandLine& line)
{
    service.radarBackup.tell(backupOf(line));
}

} // namespace

void addRadarCommands(CommandTable& commands)
{
    commands.add("openRadarSwitch", openRadarSwitch, MethodTable::Access::Anybody);
    commands.add("closeRadarSwitch", closeRadarSwitch, MethodTable::Access::Anybody);
    commands.add("ChangeRadarMonitorPath", changeRadarMonitorPath, MethodTable::Access::Anybody);
    // Without an access argument, this command and the next get the default, SignedIn; those above
    // run without a sign-in.
    commands.add("SwitchBackupStatus", switchBackupStatus);
    commands.add("GetBackupResult", getBackupResult);
}

} // namespace service
