#pragma once

#include "programs/launcher/outcome.h"

#include <QString>

namespace launcher {

/// The link "customcache": asks the person for a new place for the cache of \a userId, has the service move the cache
/// there, and tells Narvbox how the move goes ("switchcachefinished": "currentState" 1 while it moves, 2 once it is
/// done, 3 when it failed and the cache stayed where it was, with the "reason").
Outcome moveCacheFolder(const QString& userId);

} // namespace launcher
