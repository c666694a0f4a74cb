#include "platform/os/memory.h"

#include <malloc.h>

namespace os {

void releaseFreeMemory()
{
    malloc_trim(0);
}

} // namespace os
