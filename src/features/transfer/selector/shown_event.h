#pragma once

#include "features/transfer/selector/operation_data.h"

namespace folderselector {

/// Counts a selector shown for a move out of a collection, with where in the caller it was asked for. Other
/// requests, and one whose caller says nothing of its window, count nothing.
void reportShown(const OperationDataInfo& request);

} // namespace folderselector
