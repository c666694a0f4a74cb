#pragma once

#include "schema/results_types.h"

#include <QJsonObject>
#include <QMap>

namespace narvbox {

/// {"callstatus": "ok"} with the keys of the list's summary that \a entries hold, each as the text it is.
QJsonObject syncListSummary(const QMap<QString, QString>& entries);
QJsonObject syncListSummary(const DrelIpcResult& result);

} // namespace narvbox
