#include "support/store/stored_files.h"

#include "platform/os/paths.h"
#include "programs/service/store/storage.h"

namespace test {

void storeManyFiles(int count, qint64 groupId)
{
    service::Storage storage(os::paths::dataDir());
    service::Item folder = storage.files.personalRoot();
    for (const service::Group& group : storage.files.groups()) {
        if (group.root.groupId == groupId)
            folder = group.root;
    }
    storage.database.transaction([&] {
        for (int i = 0; i < count; ++i)
            storage.files.createFile(folder, QString::number(i), {1, "hash"});
    });
}

} // namespace test
