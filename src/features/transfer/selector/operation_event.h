#pragma once

#include "features/transfer/selector/operation_data.h"

/// The event that tells the selector's page which operation it serves.
namespace folderselector {

inline const QString kOperationEvent = QStringLiteral("event.folderselector.operation");

/// Its object: the operation, its source file, where the request came from, and the private folder's entry.
QJsonObject operationEventData(const OperationDataInfo& request);

} // namespace folderselector
