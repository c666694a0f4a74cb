#include "core/settings/setting.h"

#include "platform/cloud/cloud_svr_proxy.h"
#include "platform/runtime/runtime.h"

namespace narvbox {

qzr::RegistryKey registryKey(Store store)
{
    switch (store) {
    case Store::Cloud:
        return qzr::RegistryKey::cloud();
    case Store::Plugins:
        return qzr::RegistryKey::plugins();
    case Store::Addon:
        return qzr::RegistryKey::plugins().child("narvbox");
    case Store::Office:
        return {qzr::organization(), "office", qzr::productVersion()};
    }
    Q_UNREACHABLE();
}

QString signedInUserId()
{
    const KCloudSvrProxy* proxy = KCloudSvrProxy::current();
    return proxy ? proxy->loginInfo().userId : QString();
}

} // namespace narvbox
