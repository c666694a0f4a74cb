#include "features/home/recent/recent_record_library.h"

#include "platform/runtime/logger.h"
#include "platform/runtime/plugin_manager.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/core_application.h"

#include <QFileInfo>
#include <QLibrary>

namespace {

/// The library in its plug-in's folder when it is there; otherwise the system's search looks for it.
QString libraryLocation()
{
    const QString fileName = qzr::getLibFileName(RecentRecordLibrary::kPluginName);
    KPluginManager* plugins = KCoreApplication::getPluginMgr();
    const QString folder = plugins ? plugins->getPluginPath(RecentRecordLibrary::kPluginName) : QString();
    const QString inFolder = folder + '/' + fileName;
    return !folder.isEmpty() && QFileInfo::exists(inFolder) ? inFolder : fileName;
}

template <typename Function>
void resolve(QLibrary& library, Function& function, const char* name)
{
    function = reinterpret_cast<Function>(library.resolve(name));
}

RecentRecordLibrary load()
{
    RecentRecordLibrary functions;
    // Never unloaded: the records' signals and values come from its code.
    QLibrary library(libraryLocation());
    if (!library.load()) {
        KxLoggerLite::writeInfo("NarvBoxRecentFile", "no recent-record library: " + library.errorString());
        return functions;
    }
    functions.fileName = library.fileName();
    resolve(library, functions.init, "InitRecentFile");
    resolve(library, functions.uninit, "UninitRecentFile");
    resolve(library, functions.eventObject, "RecentFileEventObject");
    resolve(library, functions.loadRecords, "LoadRecentRecords");
    resolve(library, functions.updateRoamingFiles, "UpdateRecentRoamingFiles");
    resolve(library, functions.records, "RecentRecords");
    resolve(library, functions.isLoaded, "IsRecordLoaded");
    resolve(library, functions.addRecord, "AddRecentRecord");
    resolve(library, functions.removeRecord, "RemoveRecentRecord");
    resolve(library, functions.updateRecord, "UpdateRecentRecord");
    resolve(library, functions.checkLocalRecords, "CheckLocalRecordExist");
    resolve(library, functions.clearInvalidRecords, "ClearInvalidRecords");
    resolve(library, functions.setFixed, "SetRecordFixed");
    resolve(library, functions.fixedStatus, "RecordFixedStatus");
    resolve(library, functions.contains, "ContainsRecord");
    return functions;
}

} // namespace

const RecentRecordLibrary& RecentRecordLibrary::instance()
{
    static const RecentRecordLibrary library = load();
    return library;
}
