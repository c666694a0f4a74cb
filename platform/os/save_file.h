#pragma once

#include <QFileDevice>
#include <QString>

#include <optional>

namespace os {

/// Writes beside \a path, syncs, and renames: whatever happens, the file is either the old one or the whole new one.
/// Missing parent folders are made. Without \a permissions an existing file keeps its own.
[[nodiscard]] bool saveFile(const QString& path, const QByteArray& contents,
                            std::optional<QFileDevice::Permissions> permissions = {});

/// Makes the names in a folder durable, as is needed after a rename.
bool syncFolder(const QString& path);

} // namespace os
