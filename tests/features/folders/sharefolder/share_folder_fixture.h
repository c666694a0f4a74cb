#pragma once

#include "cloudclient/cloud_file_proxy.h"
#include "features/folders/sharefolder/share_folder_js_api.h"
#include "platform/web/container.h"
#include "support/client/client.h"
#include "support/web/direct_page.h"

/// The shared-folder page's object on a bridge of its own, before a scripted service that a started core and the file
/// proxy listen to.
struct SharePage : test::Client
{
    SharePage()
    {
        KCloudFileProxy::instance()->init();
        settle();
        container.setJavaScriptObject("clientAPI", api);
    }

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
