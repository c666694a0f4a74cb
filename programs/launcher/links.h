#pragma once

#include "programs/launcher/outcome.h"

namespace launcher {

/// A link of the suite's own protocols, those of the office applications ("zyknarv://") included.
bool isSuiteLink(const QString& text);

Outcome openSuiteLink(const QString& link);

} // namespace launcher
