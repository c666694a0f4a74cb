#pragma once

#include "cloudclient/cloud_file_proxy.h"
#include "cloudclient/drel_util.h"
#include "core/request.h"
#include "features/folders/sharefolder/share_folder_js_api.h"
#include "platform/web/container.h"
#include "support/base/runner.h"
#include "support/core/test_core.h"
#include "support/scripted/scripted_service.h"
#include "support/web/direct_page.h"

/// The shared-folder page's object on a bridge of its own, before a scripted service that a started core and the file
/// proxy listen to.
struct SharePage
{
    SharePage()
    {
        service.replyTo("settle");
        PyraLiteUi::KDrelUtil::instance()->init();
        KCloudFileProxy::instance()->init();
        QVERIFY(core.waitUntilConnected());
        settle();
        container.setJavaScriptObject("clientAPI", api);
    }

    /// Returns when the service has seen everything sent so far, and the client everything answered or pushed.
    void settle()
    {
        bool answered = false;
        listRequest("settle").send(&core, [&](bool, const QString&, const KRpcResponse&) { answered = true; });
        QVERIFY(test::waitFor([&] { return answered; }));
    }

    test::ScriptedService service;
    test::TestCore core;
    QWidget window;
    KxWebViewContainer container{&window, 0, "drelsharefolder"};
    ShareFolderJsApi* api = new ShareFolderJsApi(&container, nullptr);
    test::DirectPage page{&container};
};

inline narv::drel::CloudItem cloudItem(const std::string& id, const std::string& type, qint64 mtime)
{
    narv::drel::CloudItem item;
    item.id = id;
    item.fileId = "file-" + id;
    item.groupId = "g1";
    item.name = id;
    item.type = type;
    item.mtime = mtime;
    return item;
}
