#include "core/helpers/cloud_space.h"

#include "core/settings/setting.h"

namespace narvbox {
namespace {

const Setting<quint64> usedSize(Store::Cloud, "usercenter/%1/usedsize", 0);
const Setting<quint64> totalSize(Store::Cloud, "usercenter/%1/totalsize", 0);
const Setting<bool> secretFolder(Store::Cloud, "usercenter/secretFolder/supportSecretFolderFunc", true);

} // namespace

void readCloudSpaceCache(quint64& used, quint64& total)
{
    if (signedInUserId().isEmpty())
        return;
    used = usedSize.value();
    total = totalSize.value();
}

bool NarvBoxHelper::isSupportSecretFolder()
{
    return secretFolder.value();
}

} // namespace narvbox
