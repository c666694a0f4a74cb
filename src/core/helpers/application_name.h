#pragma once

#include <QString>

namespace CloudModuleHlp {

/// The application's name; "drel" inside a cloud service that runs in split mode.
QString appNameForSplitMode();
/// Keeps its first answer.
QString currentAppName();

} // namespace CloudModuleHlp
