// The look: the icon theme that the suite's options chose.
#pragma once

#include "core/settings/setting.h"

namespace narvbox::settings {

/// The folder of the icon theme; empty when none is chosen.
inline const Setting<QString> iconThemePath(Store::IconTheme, "IconThemePath");

} // namespace narvbox::settings
