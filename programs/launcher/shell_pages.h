#pragma once

#include "programs/launcher/outcome.h"

namespace launcher {

/// Serves a link "plugin://<page>?<query>" to a page of the suite's shell. The pages that only show a web address
/// open it in the desktop's browser; the others do not exist here.
Outcome openShellPage(const QString& pageLink);

} // namespace launcher
