#pragma once

#include "support/cloud/cloud.h"

namespace test {

/// The fixture of a test that starts the real program: the real service of the test's profile, which the program and
/// the test share, and the ends of the program's runs. It is made once the service may start, after anything that the
/// service is to see from its start, such as a fake desktop or the defaults of the profile.
class Journey
{
public:
    enum class Start {
        SignedIn,
        SignedOut,
    };

    explicit Journey(Start start = Start::SignedIn);

    /// Ends, as a crash would, every run of the program that the test left and what they started: the launcher, the
    /// sibling modules and the web engine's processes. The service goes on, with all that it holds.
    void endPrograms();
    /// Ends the programs, empties the service and signs in again when the journey started signed in.
    void startOver();
    /// Ends the programs, then the service.
    void end();

    Cloud cloud;

private:
    const Start m_start;
};

} // namespace test
