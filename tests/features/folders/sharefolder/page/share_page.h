#pragma once

#include "features/folders/sharefolder/share_folder_js_api.h"
#include "platform/runtime/settings.h"
#include "platform/web/container.h"
#include "shared_folders.h"
#include "support/base/runner.h"
#include "support/core/test_core.h"
#include "support/scripted/scripted_service.h"
#include "support/web/local_page.h"

#include <optional>

/// The shared-folder page in a bare window with its object, over a scripted service that answers from shared folders
/// in memory, for a member who is signed in, or for nobody.
struct SharePage : test::PageWindow
{
    enum Person { SignedIn, SignedOut };

    explicit SharePage(Person person = SignedIn, const QSize& size = {1000, 620})
        : test::PageWindow(size)
    {
        // Downloading several items at once is for members.
        qzr::KVIREDerizSettings().setValue("usertype", "20");
        if (person == SignedOut)
            service.setLogin({});
        core.emplace();
        QVERIFY(core->waitUntilConnected());
        if (person == SignedIn)
            QVERIFY(
                test::waitFor([this] { return core->cloudSvr()->isFeatureSupported("check_file_copy_authority"); }));
        // The proxy itself answers for the windows of an online account.
        core->cloudSvr()->serveLocally("showUserIdentityVerifyDialog", [this](const cloud::Call& call) {
            identityDialogs << call.entries().value("appName");
            call.reply();
        });
        object = new ShareFolderJsApi(container(), nullptr);
        container()->setJavaScriptObject("clientAPI", object);
    }

    [[nodiscard]] bool open() { return test::PageWindow::open(test::shippedPage("sharefolder/index.html")); }

    test::ScriptedService service;
    test::SharedFolders folders{service};
    std::optional<test::TestCore> core;
    ShareFolderJsApi* object = nullptr;
    /// The apps that identity checks were asked for.
    QStringList identityDialogs;
};
