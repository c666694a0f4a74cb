#pragma once

#include "programs/launcher/outcome.h"

#include <QString>

namespace launcher {

/// The link "customcache": asks the person for a new place for the cache of \a userId, has the service move the cache
/// there, and tells Narvbox how the move goes ("switchcachefinished": "currentState" 1 while it moves, 2 once it is
/// done, 3 when it failed and the cache stayed where it was, with the "reason"). The question stays above the window
/// \a ownerWindow of the asker, such as the compact assistant that stays on top, when it names one.
Outcome moveCacheFolder(const QString& userId, quint64 ownerWindow = 0);

} // namespace launcher
