#pragma once

#include "platform/runtime/remote_config.h"

#include <QJsonArray>
#include <QJsonObject>

// Values of the remote configuration as JSON. Null pointers among the members or elements are skipped.
namespace narvbox {

QJsonValue vltcombValueToJson(const KVltcombValue& value);
void vltcombArrayToJson(const QList<KVltcombValuePtr>& elements, QJsonArray& out);
void vltcombObjectToJson(const KVltcombItems& members, QJsonObject& out);

} // namespace narvbox
