#pragma once

#include "programs/service/store/cache.h"
#include "programs/service/store/database.h"
#include "programs/service/store/file_store.h"
#include "programs/service/store/local_copies.h"

namespace service {

/// Everything that the service keeps, in one folder.
struct Storage
{
    explicit Storage(const QString& dataFolder);

    const QString folder;
    /// Files on their way into the store or the cache. Emptied at every start.
    const QString stagingFolder;
    /// Read-only copies of earlier versions that were opened.
    const QString versionsFolder;
    /// Versions fetched beside a local copy that is in conflict, until they take its place.
    const QString deploymentsFolder;

    Database database;
    FileStore files;
    LocalCopies copies;
    Cache cache;
};

} // namespace service
