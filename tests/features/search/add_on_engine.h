#pragma once

#include "platform/runtime/local_search_engine.h"

#include <memory>

namespace test {

/// An engine of the local search add-on, made by the add-on's factory as the product loads it, over \a roots, and
/// given back to it. Null when the add-on or its factory is missing.
using AddOnEngine = std::unique_ptr<KEverythingEngineHelper, KEverythingEngineHelper::Destroyer>;
AddOnEngine makeAddOnEngine(const QStringList& roots);

} // namespace test
