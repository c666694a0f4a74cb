#include "app/application.h"
#include "platform/web/browser.h"
#include "support/base/runner.h"

int main(int argc, char** argv)
{
    return test::run(argc, argv, [](int& argc, char** argv) {
        // As Narvbox's entry point does before it makes its application object.
        zoreroz::prepareBrowser();
        return std::make_unique<NarvBoxApplicationIndependentProcesses>(argc, argv);
    });
}
