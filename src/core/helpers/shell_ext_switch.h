#pragma once

#include <QString>

namespace narvbox {

/// Whether the remote switch of one of the file manager's items, such as "drelshellext.sendBy", lets it be offered;
/// on when the platform has no switches.
bool queryShellExtSwitch(const QString& key);

/// Has Narvbox answer the service's "showKicSwitchMsgBox" itself, with its own notice that an item is switched off
/// for the account: the service has no windows. Once for each service; later calls do nothing.
void serveSwitchedOffNotice();

} // namespace narvbox
