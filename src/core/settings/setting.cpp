#include "core/settings/setting.h"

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

} // namespace narvbox
