#include "core/helpers/account_privileges.h"

#include "platform/cloud/cloud_svr_proxy.h"

namespace narvbox::NarvBoxHelper {

bool hasAccountPrivilege()
{
    const KCloudSvrProxy* proxy = KCloudSvrProxy::current();
    return proxy && proxy->isLogined() && !proxy->loginInfo().privileges.isEmpty();
}

bool accountQueryCoversAll(const QStringList& names)
{
    const KCloudSvrProxy* proxy = KCloudSvrProxy::current();
    return proxy && proxy->isLogined() && proxy->getPrivileges(names).size() == names.size();
}

} // namespace narvbox::NarvBoxHelper
