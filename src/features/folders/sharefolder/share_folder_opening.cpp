#include "cloudclient/cloud_file_proxy.h"
#include "core/helpers/open_cloud.h"
#include "core/helpers/open_local.h"
#include "features/folders/sharefolder/share_folder_js_api.h"
#include "platform/runtime/process.h"
#include "platform/runtime/runtime.h"
#include "platform/web/container.h"
#include "platform/web/web_view.h"

#include <QDir>
#include <QUrl>

void ShareFolderJsApi::openCloudDiskFolder(KxWebViewJSContext& context)
{
    if (const auto call = PageCall::withArguments(this, context))
        KCloudFileProxy::instance()->openCloudFolder(call->text("localPath"), call->text("fileId"));
}

void ShareFolderJsApi::openLocalFolder(KxWebViewJSContext& context)
{
    if (const auto call = PageCall::withArguments(this, context))
        qzr::ksafe::exploreTo(call->text("path") + QDir::separator(), false);
}

void ShareFolderJsApi::webViewShowNormal(KxWebViewJSContext&)
{
    const KxWebViewContainer* container = webViewContainer();
    if (QWidget* view = container ? container->getWebView() : nullptr)
        view->window()->showNormal();
}

void ShareFolderJsApi::openCloudFile(KxWebViewJSContext& context)
{
    if (const auto call = PageCall::withArguments(this, context))
        narvbox::NarvBoxHelper::openCloudFile(call->text("fileName"), call->text("fileId"), call->text("groupId"));
}

void ShareFolderJsApi::openLocalFile(KxWebViewJSContext& context)
{
    if (const auto call = PageCall::withArguments(this, context))
        narvbox::NarvBoxHelper::openLocalFile(call->text("cache"));
}

void ShareFolderJsApi::openCloudFileInCloudDocsPage(KxWebViewJSContext& context)
{
    if (const auto call = PageCall::withArguments(this, context))
        call->answer({{"result", narvbox::NarvBoxHelper::openOnlineDocInCloudDocsPage(call->text("fileId"))}});
}

void ShareFolderJsApi::feedback(KxWebViewJSContext& context)
{
    const auto call = PageCall::withArguments(this, context);
    if (!call)
        return;
    const QString url = call->text("url");
    const QUrl parsed(url, QUrl::TolerantMode);
    if (!parsed.isValid() || parsed.host(QUrl::FullyDecoded).isEmpty())
        return call->answer(answers::errorResult("url is invalid"));
    // The page's own text goes to the page browser, not what parsing made of it.
    qzr::ksafe::KProcess::StartDetach(
        qzr::dirs::compactLaunchExePath(),
        {"/velarium", "plugin://pageBrowser?" + QString::fromLatin1(url.toUtf8().toBase64()), "/:showtofront"});
}
