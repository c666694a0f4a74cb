#include "support/store/stored_files.h"

#include "platform/os/paths.h"
#include "programs/service/store/storage.h"

namespace test {

void storeManyFiles(int count)
{
    service::Storage storage(os::paths::dataDir());
    const service::Item root = storage.files.personalRoot();
    storage.database.transaction([&] {
        for (int i = 0; i < count; ++i)
            storage.files.createFile(root, QString::number(i), {1, "hash"});
    });
}

} // namespace test
