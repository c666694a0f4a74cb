#include "core/helpers/account_privileges.h"

#include "core/core_base.h"

#include <algorithm>

namespace narvbox::NarvBoxHelper {

bool hasAccountPrivilege()
{
    const KDrelIpcLoginCache login = loginInfo();
    return login.loggedIn && !login.privileges.isEmpty();
}

bool accountQueryCoversAll(const QStringList& names)
{
    const KDrelIpcLoginCache login = loginInfo();
    return login.loggedIn && std::all_of(names.begin(), names.end(), [&](const QString& name) {
               return login.privileges.contains(name);
           });
}

} // namespace narvbox::NarvBoxHelper
