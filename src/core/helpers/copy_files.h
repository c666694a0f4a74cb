#pragma once

class QString;

namespace narvbox::NarvBoxHelper {

/// Copies or moves a file or a folder into, or onto, \a destination, and tells the person when that fails. Unless it
/// is \a silent it shows its progress and asks before it overwrites. Events are handled meanwhile. False when it
/// failed or was cancelled.
bool shellCopyOrMoveFile(const QString& destination, const QString& source, bool move, bool silent);

} // namespace narvbox::NarvBoxHelper
