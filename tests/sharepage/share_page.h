#pragma once

#include "stand_in.h"
#include "support/base/runner.h"
#include "support/core/test_core.h"
#include "support/scripted/scripted_service.h"
#include "support/web/local_page.h"

#include <optional>

/// The shared-folder page in a bare window, with a stand-in for its object, for a person who is signed in or not.
struct SharePage : test::PageWindow
{
    enum Person { SignedIn, SignedOut };

    explicit SharePage(Person person = SignedIn, const QSize& size = {1000, 620})
        : test::PageWindow(size)
    {
        if (person == SignedIn) {
            service.emplace();
            core.emplace();
        }
        object = new test::ShareFolderStandIn(container());
    }

    [[nodiscard]] bool open() { return test::PageWindow::open(test::shippedPage("sharefolder/index.html")); }

    // The service only says who is signed in; the stand-in answers the page.
    std::optional<test::ScriptedService> service;
    std::optional<test::TestCore> core;
    test::ShareFolderStandIn* object = nullptr;
};
