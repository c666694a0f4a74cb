#pragma once

#include <QJsonObject>

namespace home {

/// This installation's ids as the home page hands them on: each byte of the UTF-8 text XORed with its key from the
/// settings, then Base64. {"guid": ..., "hdid": ...}; an empty id stays empty.
QJsonObject scrambledDeviceIds(const QString& guid, const QString& hdid);

} // namespace home
