/*
 * Starts a web test program: the browser is prepared before the application object exists, and the
 * skin is loaded after.
 */
#include "platform/web/browser.h"
#include "support/base/runner.h"
#include "support/widgets/skin.h"

int main(int argc, char** argv)
{
    return test::run(argc, argv, [](int& argc, char** argv) {
        zoreroz::prepareBrowser();
        auto application = test::createWidgetsApplication(argc, argv);
        test::loadSkin();
        return application;
    });
}
