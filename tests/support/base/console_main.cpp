#include "support/base/runner.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    return test::run(argc, argv, [](int& argc, char** argv) { return std::make_unique<QCoreApplication>(argc, argv); });
}
