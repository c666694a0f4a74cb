#pragma once

#include <QString>

namespace launcher {

/// How a command ended: the launcher's exit code and, unless all went well, what to tell the person.
struct [[nodiscard]] Outcome
{
    enum Code {
        Done = 0,
        Failed = 1,
        /// The command is unknown, malformed or not allowed.
        Refused = 2,
        /// The command is meant for a part of the suite that does not exist here.
        Unavailable = 3,
    };

    Code code = Done;
    QString notice;
};

} // namespace launcher
