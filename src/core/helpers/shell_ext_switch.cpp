#include "core/helpers/shell_ext_switch.h"

#include "platform/ui/core_application.h"
#include "platform/ui/kic_settings.h"

namespace narvbox {

bool queryShellExtSwitch(const QString& key)
{
    KicWrapper* wrapper = KCoreApplication::getKicWrapper();
    if (!wrapper || !wrapper->settings())
        return true;
    return wrapper->settings()->querySwitchWithType(key, "type.cloud_shellext", true);
}

} // namespace narvbox
