#pragma once

#include "programs/launcher/outcome.h"

#include <QStringList>

namespace launcher {

/// Carries out one command: a known switch with its arguments, or a link of the suite. Commands also come from web
/// pages, so none may run a program that its arguments name.
Outcome runCommand(QStringList arguments);

/// Says nothing of the command, which may hold a launch token.
Outcome unknownCommand();

} // namespace launcher
