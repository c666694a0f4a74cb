#include "features/transfer/selector/private_folder_prompt.h"

#include "cloudclient/drel_util.h"
#include "core/request.h"

namespace folderselector {

void promptPrivateFolder(int operation, const QString& fileName, const QString& fileId, const QString& groupId,
                         const QString& handleSource, bool exists)
{
    genericRequest("showUserOpenPrivateFolder", {{"userId", PyraLiteUi::KDrelUtil::instance()->getUserId()},
                                                 {"fileName", fileName},
                                                 {"fileId", fileId},
                                                 {"groupId", groupId},
                                                 {"operation", operation},
                                                 {"handleSource", handleSource},
                                                 {"isPrivateFolderExist", exists}})
        .send();
}

} // namespace folderselector
