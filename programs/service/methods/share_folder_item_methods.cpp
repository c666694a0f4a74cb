// What the shared-folder page asks around its own file work: a folder that it copies into a cloud folder's place in
// the cache, which "batchCopy" then stores.
#include "programs/service/service.h"
#include "programs/service/store/names.h"

namespace service {
namespace {

/// The place of a folder that is about to be copied in: inside the place of a cloud folder, under a name that a
/// folder may have.
void checkBatchPlace(Service& service, const Entries& arg)
{
    const QString path = localPathFrom(arg.value("cachePath").toStdString());
    const auto target = service.storage.cache.itemAt(folderOf(path));
    if (!target || !target->isFolder)
        throw Failure{ErrorCode::InvalidArgument, Service::tr("This is not the place of a cloud folder.")};
    checkName(nameOf(path));
}

// The copy itself is the client's, and "batchCopy" stores what it brought: both ends only need to name a sound place.
void beginBatchCopy(Service& service, const Entries& arg)
{
    checkBatchPlace(service, arg);
}

void endBatchCopy(Service& service, const Entries& arg)
{
    checkBatchPlace(service, arg);
}

} // namespace

void addShareFolderItemMethods(MethodTable& methods)
{
    methods.add("beginBatchCopy", beginBatchCopy);
    methods.add("endBatchCopy", endBatchCopy);
}

} // namespace service
