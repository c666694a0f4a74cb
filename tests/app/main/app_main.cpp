#include "app/application.h"
#include "support/base/runner.h"

int main(int argc, char** argv)
{
    return test::run(argc, argv, [](int& argc, char** argv) {
        return std::make_unique<NarvBoxApplicationIndependentProcesses>(argc, argv);
    });
}
