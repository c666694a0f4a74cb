#pragma once

#include "platform/runtime/remote_config.h"

#include <QJsonValue>

namespace narvbox {

/// A value of the remote configuration as JSON: scalars as they are, objects and arrays whole; null for what is none.
QJsonValue remoteValueToJson(const KVltcombValuePtr& value);

} // namespace narvbox
