#pragma once

#include <QString>

namespace os {

/// Moves a file, folder or link to the desktop's trash, from where the person can restore it. On failure it stays where
/// it is; nothing is ever deleted for good. Any thread may call this: calls run in turn.
[[nodiscard]] bool moveToTrash(const QString& absolutePath);

} // namespace os
