/*
 * Looks the effective user up in the user database and falls back on the USER variable when no
 * entry is found.
 */
#include "platform/os/user.h"

#include <array>

#include <pwd.h>
#include <unistd.h>

namespace os {

QString userName()
{
    std::array<char, 16384> strings;
    passwd entry = {};
    passwd* found = nullptr;
    ::getpwuid_r(::geteuid(), &entry, strings.data(), strings.size(), &found);
    // pw_name points into the local buffer, so the name is copied out before returning.
    return found ? QString::fromLocal8Bit(found->pw_name) : qEnvironmentVariable("USER");
}

} // namespace os
