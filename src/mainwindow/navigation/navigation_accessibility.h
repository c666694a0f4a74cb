#pragma once

namespace narvbox {

/// Lets screen readers see the navigation as what it is: a list of page tabs, each named, selectable and pressable,
/// with its unread count. Installed once; later calls do nothing.
void installNavigationAccessibility();

} // namespace narvbox
