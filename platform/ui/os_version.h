#pragma once

namespace zoreroz {

/// The platform's number for the operating system, which features compare against the versions that they need. This
/// desktop counts as newer than every version that they name.
int getOSVersion();

} // namespace zoreroz
