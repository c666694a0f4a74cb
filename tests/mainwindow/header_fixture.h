#pragma once

#include "support/base/files.h"
#include "support/client/client.h"
#include "uikit/skin/narvbox_skin.h"

namespace test {

/// A started core with a scripted service and a hidden main window, for one test file.
struct HeaderFixture : Client
{
    HeaderFixture()
    {
        // Narvbox's own skin, through which its widgets draw.
        NarvBoxSkin::instance()->initSkin();
        mainWindow->resize(900, 600);
    }

    NarvBoxMainWindowBase* const mainWindow = core.makeMainWindow();
};

} // namespace test
