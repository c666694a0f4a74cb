#pragma once

#include <QString>

namespace os {

/// Moves a file, folder or link to the desktop's trash, from where the person can restore it. On failure it stays where
/// it is; nothing is ever deleted for good. Any thread may call this: calls run in turn.
[[nodiscard]] bool moveToTrash(const QString& absolutePath);

/// Puts a file into the trash that moveToTrash() would choose, as if it had been moved there, while it stays where it
/// is: as a second name of it where its file system allows one, else as a whole copy, durable either way. Its path in
/// the trash, or empty when it could not be put there, which leaves no trace.
[[nodiscard]] QString keepInTrash(const QString& absolutePath);
/// Takes what keepInTrash() put into the trash out again, for good: for when the file that it kept stays after all.
void dropKeptInTrash(const QString& trashedPath);
/// Moves what keepInTrash() put into the trash to \a to, a name that nothing holds yet on the same disk, by a rename,
/// durable; its record goes with it. False leaves it in the trash.
[[nodiscard]] bool takeOutOfTrash(const QString& trashedPath, const QString& to);

} // namespace os
