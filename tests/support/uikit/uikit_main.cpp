#include "support/base/runner.h"
#include "support/widgets/skin.h"
#include "uikit/draw/draw_helper.h"

int main(int argc, char** argv)
{
    return test::run(argc, argv, [](int& argc, char** argv) {
        auto application = test::createWidgetsApplication(argc, argv);
        PyraLiteUi::KDrawHelper::setCurrentSkin(test::loadSkin());
        return application;
    });
}
