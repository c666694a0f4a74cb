#pragma once

#include "core/settings/narvbox_settings.h"
#include "mainwindow/main_window.h"
#include "platform/ui/skin/skin.h"
#include "support/client/client.h"
#include "uikit/draw/draw_helper.h"

#include <memory>

/// A started core on a scripted service, and the main window as the core makes it. The service answers the sign-in
/// prompt and the storage figures.
struct WindowFixture : test::Client
{
    WindowFixture()
    {
        service.replyTo("login");
        service.replyTo("getStorageInfo");
        PyraLiteUi::KDrawHelper::setCurrentSkin(static_cast<KSkin*>(KLiteSkin::current()));
    }

    /// A new main window in place of the last one, as a new start would make it.
    NarvBoxMainWindow* open()
    {
        window.reset();
        window = std::make_unique<NarvBoxMainWindow>();
        core.setMainWindow(window.get());
        window->setupWindow();
        return window.get();
    }

    static void forgetGeometry()
    {
        NarvBoxSettings settings;
        settings.remove("Application Settings");
    }

    std::unique_ptr<NarvBoxMainWindow> window;
};
