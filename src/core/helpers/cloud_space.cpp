#include "core/helpers/cloud_space.h"

#include "core/settings/account.h"
#include "core/settings/private_folder.h"

namespace narvbox {

void readCloudSpaceCache(quint64& used, quint64& total)
{
    if (signedInUserId().isEmpty())
        return;
    used = settings::usedSize.value();
    total = settings::totalSize.value();
}

bool NarvBoxHelper::isSupportSecretFolder()
{
    return settings::secretFolderSupported.value();
}

} // namespace narvbox
