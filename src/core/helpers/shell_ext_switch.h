#pragma once

#include <QString>

namespace narvbox {

/// Whether the remote switch of one of the file manager's items, such as "drelshellext.sendBy", lets it be offered;
/// on when the platform has no switches.
bool queryShellExtSwitch(const QString& key);

} // namespace narvbox
