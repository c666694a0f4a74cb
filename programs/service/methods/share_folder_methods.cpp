#include "programs/service/service.h"
#include "schema/results_types.h"

using namespace narv::drel;

namespace service {
namespace {

/// The shared folders, which are this account's own: nobody else shares anything with it here.
GetLinkInfoListResult getLinkInfoList(Reader& reader, const GetLinkInfoListArg&)
{
    GetLinkInfoListResult result;
    for (const Group& group : reader.files.groups()) {
        if (group.type == FileStore::kSharedGroup)
            result.myLinkInfos.push_back(reader.records.linkFolder(group));
    }
    return result;
}

/// Identities are checked by an online account service, which this one is not.
void getUserIdentityInfo(Service&, const Entries&)
{
    throw Failure{ErrorCode::Failed, Service::tr("Identities cannot be checked without an online account.")};
}

/// Ending a share takes the members away from a folder; a folder of this service has no members but its owner.
void showCancelShareFolderDlg(Service&, const Entries&)
{
    throw Failure{ErrorCode::Failed, Service::tr("Nobody else has access to this folder.")};
}

} // namespace

void addShareFolderMethods(MethodTable& methods)
{
    methods.addReader("getLinkInfoList", getLinkInfoList);
    methods.add("getUserIdentityInfo", getUserIdentityInfo);
    methods.add("showCancelShareFolderDlg", showCancelShareFolderDlg);
}

} // namespace service
