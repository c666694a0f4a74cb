#pragma once

namespace os {

/// Hands the heap's free pages back to the system, which a long-lived process does after its windows have gone.
void releaseFreeMemory();

} // namespace os
