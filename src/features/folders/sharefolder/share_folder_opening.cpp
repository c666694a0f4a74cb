/*
 * Passes the page's requests to open something on to the helper for that kind of target, after
 * little more than reading the arguments. The methods share no state and can be called in any
 * order.
 */
#include "features/folders/sharefolder/share_folder_opening.h"

#include "cloudclient/cloud_file_proxy.h"
#include "core/helpers/conversions.h"
#include "core/helpers/open_cloud.h"
#include "core/helpers/open_local.h"
#include "platform/runtime/process.h"
#include "platform/runtime/runtime.h"
#include "platform/web/container.h"
#include "platform/web/web_view.h"

#include <QDir>
#include <QUrl>

void ShareFolderOpening::openCloudDiskFolder(const PageCall& call)
{
    KCloudFileProxy::instance()->openCloudFolder(call.text("localPath"), call.text("fileId"));
}

void ShareFolderOpening::openLocalFolder(const PageCall& call)
{
    qzr::ksafe::exploreTo(call.text("path") + QDir::separator(), false);
}

void ShareFolderOpening::webViewShowNormal(const KxWebViewContainer* container)
{
    // A null container or one without a view is passed over. The view is a child widget, so its
    // top-level window is the one restored from a minimized or maximized state.
    if (QWidget* view = container ? container->getWebView() : nullptr)
        view->window()->showNormal();
}

void ShareFolderOpening::openCloudFile(const PageCall& call)
{
    narvbox::NarvBoxHelper::openCloudFile(call.text("fileName"), call.text("fileId"), call.text("groupId"));
}

void ShareFolderOpening::openLocalFile(const PageCall& call)
{
    narvbox::NarvBoxHelper::openLocalFile(call.text("cache"));
}

void ShareFolderOpening::openCloudFileInCloudDocsPage(const PageCall& call)
{
    call.answer({{"result", narvbox::NarvBoxHelper::openOnlineDocInCloudDocsPage(call.text("fileId"))}});
}

void ShareFolderOpening::feedback(const PageCall& call)
{
    const QString url = call.text("url");
    const QUrl parsed(url, QUrl::TolerantMode);
    // A valid parse is not enough: a text such as "help/form" parses as a relative path but has no
    // host, so it is refused too.
    if (!parsed.isValid() || parsed.host(QUrl::FullyDecoded).isEmpty())
        return call.answer(answers::errorResult("url is invalid"));
    // The page's own text goes to the page browser, not what parsing made of it.
    qzr::ksafe::KProcess::StartDetach(
        qzr::dirs::compactLaunchExePath(),
        {"/velarium", "plugin://pageBrowser?" + narvbox::NarvBoxHelper::toBase64(url), "/:showtofront"});
}
