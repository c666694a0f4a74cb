#include "platform/ui/os_version.h"

namespace zoreroz {

int getOSVersion()
{
    constexpr int kThisDesktop = 512;
    return kThisDesktop;
}

} // namespace zoreroz
