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
    /// The command asks for something that this installation does not offer: the person is told with the add-on's own
    /// notice of it, which bears this name of what was asked for, if it has one.
    bool notOffered = false;
    QString name;
};

} // namespace launcher
