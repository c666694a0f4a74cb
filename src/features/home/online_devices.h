#pragma once

#include <QStringList>

namespace home {

/// The names of the phones and tablets in the cloud service's answer about a person's online devices, in its order.
/// A response that is unreadable or not "ok" has none.
QStringList mobileDeviceNames(const QString& response);

} // namespace home
