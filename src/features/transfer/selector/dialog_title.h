#pragma once

#include "features/transfer/selector/operation_data.h"

#include <optional>

namespace folderselector {

/// The selector's window title for \a request: its operation, or none for a file to choose. Nothing when the
/// request names no operation or misses its files, and the title stays as it is.
std::optional<QString> dialogTitle(const OperationDataInfo& request);

} // namespace folderselector
