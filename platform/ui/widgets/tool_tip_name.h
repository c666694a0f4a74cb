#pragma once

class QAbstractButton;

namespace zoreroz {

/// An icon names nothing to a screen reader: \a button is called what its tool tip says, from its first show on, if it
/// has no text then and was not named otherwise.
void nameByToolTip(QAbstractButton* button);

} // namespace zoreroz
