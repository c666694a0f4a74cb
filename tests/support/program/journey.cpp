#include "support/program/journey.h"

#include "support/base/profile.h"

namespace test {

Journey::Journey(Start start)
    : m_start(start)
{
    if (m_start == Start::SignedIn)
        cloud.signIn();
}

void Journey::endPrograms()
{
    // The program goes first: while it runs, it reloads the pages whose processes went, which starts them again.
    for (const char* program : {"bin/narvbox ", "narvbox-launcher", "narvbox-sibling", "QtWebEngineProcess"})
        killProcesses(program);
}

void Journey::startOver()
{
    endPrograms();
    cloud.reset();
    if (m_start == Start::SignedIn)
        cloud.signIn();
}

void Journey::end()
{
    endPrograms();
    cloud.stop();
}

} // namespace test
