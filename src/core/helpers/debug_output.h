#pragma once

#include <QString>

namespace narvbox::NarvBoxHelper {

/// Whether "debugviewlog/narvbox/enableLog" in the cloud settings was "true" when this was first asked.
bool isDebugViewLogEnabled();
/// Writes to the standard error stream. Callers ask isDebugViewLogEnabled() first, before they build the text.
void debugOutput(const QString& text);

} // namespace narvbox::NarvBoxHelper
