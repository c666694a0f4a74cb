// What the shared-folder page asks around its own file work: a folder that it copies into a cloud folder's place in
// the cache, which "batchCopy" then stores; and what only an online service can do for it.
#include "programs/service/service.h"
#include "programs/service/store/names.h"
#include "schema/drel_types.h"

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

/// Online documents are edited in an online office, which this service is not.
void createOnlineDocument(Service&, const Entries&)
{
    throw Failure{ErrorCode::Failed, Service::tr("Online documents need an online account.")};
}

/// These leave the choice of the target to a window of the service's own, and this one shows none: the page names
/// the target with "copyTo" and "moveTo".
void cloudItemsCopyTo(Service&, const narv::drel::CloudItemsCopyToArg&)
{
    throw Failure{ErrorCode::Failed, Service::tr("This service cannot ask where to; choose the folder first.")};
}

void cloudItemsMoveTo(Service&, const narv::drel::CloudItemsMoveToArg&)
{
    throw Failure{ErrorCode::Failed, Service::tr("This service cannot ask where to; choose the folder first.")};
}

/// Every file of the account may be copied: no policy of a company or of the service forbids a kind of file.
Entries checkCloudFileCopyAuthority(Reader& reader, const Entries& arg)
{
    const Item item = itemById(reader.files, arg.value("id").toStdString());
    return {{"canCopy", "true"}, {"id", QString::fromStdString(idOf(item))}};
}

} // namespace

void addShareFolderItemMethods(MethodTable& methods)
{
    methods.addReader("checkCloudFileCopyAuthority", checkCloudFileCopyAuthority);
    methods.add("beginBatchCopy", beginBatchCopy);
    methods.add("endBatchCopy", endBatchCopy);
    methods.add("createOnlineDocument", createOnlineDocument);
    methods.add("createProcessFlowFile", createOnlineDocument);
    methods.add("cloudItemsCopyTo", cloudItemsCopyTo);
    methods.add("cloudItemsMoveTo", cloudItemsMoveTo);
}

} // namespace service
