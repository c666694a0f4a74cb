/*
 * Lays out the service's data folder and opens the stores in it.
 */
#include "programs/service/store/storage.h"

#include <QDir>

namespace service {
namespace {

QString emptied(const QString& folder)
{
    QDir(folder).removeRecursively();
    if (!QDir().mkpath(folder))
        throw Failure::ofFile(folder);
    return folder;
}

} // namespace

// Members are built in the order of their declaration: emptying the staging folder also makes
// "store", where the database file goes.
Storage::Storage(const QString& dataFolder)
    : folder(dataFolder)
    , stagingFolder(emptied(folder + "/store/staging"))
    , versionsFolder(folder + "/versions")
    , deploymentsFolder(folder + "/deployments")
    , database(folder + "/store/metadata.sqlite")
    , files(database, folder + "/store/contents")
    , copies(database)
    , cache(files, copies, database, folder + "/files")
{
}

} // namespace service
