#pragma once

#include <QString>

// The person's own folders, which need not exist.
namespace os {

QString desktopFolder();
QString documentsFolder();
/// Where all applications keep their data.
QString applicationDataFolder();

} // namespace os
