#pragma once

#include <functional>

class QWidget;

namespace narvbox {

/// Asks the person whether desktop sync should be turned on, for a command line that asks for it: any program of the
/// person's may start Narvbox with one. Returns at once; \a turnOn runs only after the person has agreed.
void askToTurnOnDesktopSync(QWidget* parent, std::function<void()> turnOn);

} // namespace narvbox
