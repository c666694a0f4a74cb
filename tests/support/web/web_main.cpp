#include "platform/web/browser.h"
#include "support/base/runner.h"

#include <QApplication>

int main(int argc, char** argv)
{
    return test::run(argc, argv, [](int& argc, char** argv) {
        zoreroz::prepareBrowser();
        return std::make_unique<QApplication>(argc, argv);
    });
}
