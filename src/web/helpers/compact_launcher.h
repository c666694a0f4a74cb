#pragma once

#include <QString>

namespace narvbox::NarvBoxHelper {

/// Starts the suite's compact launcher with \a arguments, which are split at every blank. False when there is nothing
/// to start or it does not start.
bool launchCompactLauncher(const QString& arguments);

} // namespace narvbox::NarvBoxHelper
