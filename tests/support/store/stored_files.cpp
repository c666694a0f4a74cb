/*
 * Fills a profile's file store directly through the storage layer, and for a shared folder does so
 * between a stop and a new sign-in of the service.
 */
#include "support/store/stored_files.h"

#include "platform/os/paths.h"
#include "programs/service/store/storage.h"
#include "support/cloud/cloud.h"

namespace test {

void storeManyFiles(int count, qint64 groupId)
{
    service::Storage storage(os::paths::dataDir());
    // An id that matches no group leaves the files in the personal root, without an error.
    service::Item folder = storage.files.personalRoot();
    for (const service::Group& group : storage.files.groups()) {
        if (group.root.groupId == groupId)
            folder = group.root;
    }
    // One transaction spans the whole loop. A count of 3 creates files named 0, 1 and 2.
    storage.database.transaction([&] {
        for (int i = 0; i < count; ++i)
            storage.files.createFile(folder, QString::number(i), {1, "hash"});
    });
}

QString storeSharedFolder(Cloud& cloud, const QString& name, int count)
{
    cloud.signIn();
    const QString groupId = cloud::entry(cloud.ask("createLinkFolder", {{"name", name}}).resultMap, "groupid");
    // The service must be down before storeManyFiles() opens the store, which is closed again when
    // that function returns.
    cloud.stop();
    storeManyFiles(count, groupId.toLongLong());
    cloud.signIn();
    return groupId;
}

} // namespace test
