#pragma once

#include <QString>

namespace transfer {

/// The launcher's link to the start page on the person's private folder, not yet signed. Its token is a setting.
QString privateFolderLink();

} // namespace transfer
