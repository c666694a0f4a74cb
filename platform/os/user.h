#pragma once

#include <QString>

namespace os {

/// The login name of the user who runs this process.
QString userName();

} // namespace os
