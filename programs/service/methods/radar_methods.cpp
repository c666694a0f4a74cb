#include "programs/service/radar/radar_places.h"
#include "programs/service/service.h"
#include "programs/service/store/names.h"

#include <QFileInfo>

#include <unistd.h>

namespace service {
namespace {

/// The reasons why a folder cannot be a radar's, as "fileRadarDirCheck" gives them.
namespace DirError {
const char* const kMissing = "001";
const char* const kUnreadable = "002";
const char* const kNotSelectable = "003";
const char* const kNarvboxFiles = "004";
} // namespace DirError

/// Whether the folder that the person picked can hold a messenger's received files for the radar to watch.
Entries fileRadarDirCheck(Service& service, const Entries& arg)
{
    const auto refuse = [](const char* error) { return Entries{{"isDirValid", "false"}, {"errorCode", error}}; };
    bool typed = false;
    const int source = arg.value("dirType").toInt(&typed);
    if (!typed || !isRadarFolderSelectable(source))
        return refuse(DirError::kNotSelectable);
    const QString folder = QDir::cleanPath(arg.value("dirPath"));
    const QFileInfo info(folder);
    if (!folder.startsWith('/') || !info.isDir())
        return refuse(DirError::kMissing);
    if (::access(QFile::encodeName(folder), R_OK | X_OK) != 0)
        return refuse(DirError::kUnreadable);
    const QString canonical = info.canonicalFilePath();
    const QString own = QFileInfo(service.storage.folder).canonicalFilePath();
    if (canonical == own || liesBelow(canonical, own))
        return refuse(DirError::kNarvboxFiles);
    return {{"isDirValid", "true"}, {"errorCode", ""}};
}

/// The cloud drive on this computer at a place that the radar names, such as its root "0@virutal_item".
void openCloudLocation(Service& service, const QStringList& arg)
{
    const qint64 id = arg.value(1).section('@', 0, 0).toLongLong();
    const auto item = id == 0 ? std::optional(service.files.personalRoot()) : service.files.find(id);
    if (!item)
        throw Failure{ErrorCode::NotFound, Service::tr("The cloud drive holds nothing of that name.")};
    showInCloudDrive(service, *item);
}

} // namespace

void addRadarMethods(MethodTable& methods)
{
    methods.add("fileRadarDirCheck", fileRadarDirCheck, MethodTable::Access::Anybody);
    methods.add("openCloudLocation", openCloudLocation);
}

} // namespace service
