/*
 * Starts a widget test program whose application factory also initialises the NarvBoxSkin
 * singleton, once the application object exists.
 */
#include "support/base/runner.h"
#include "support/widgets/skin.h"
#include "uikit/skin/narvbox_skin.h"

int main(int argc, char** argv)
{
    return test::run(argc, argv, [](int& argc, char** argv) {
        auto application = test::createWidgetsApplication(argc, argv);
        NarvBoxSkin::instance()->initSkin();
        return application;
    });
}
