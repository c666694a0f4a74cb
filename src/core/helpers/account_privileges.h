#pragma once

#include <QStringList>

namespace narvbox::NarvBoxHelper {

/// Whether somebody is signed in whose account holds any privilege.
bool hasAccountPrivilege();
/// Whether somebody is signed in whose account holds every one of \a names.
bool accountQueryCoversAll(const QStringList& names);

} // namespace narvbox::NarvBoxHelper
