// What the sync-folder page does with its folders. Most of it is told to the service or to the team-office
// application; the outcome comes back as the pushes that SyncFolderJsApi passes on.

#include "cloudclient/cloud_file_proxy.h"
#include "cloudclient/drel_util.h"
#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "core/helpers/shell_pages.h"
#include "core/usage_event.h"
#include "features/folders/sync_folder_action.h"
#include "features/folders/sync_folder_js_api.h"
#include "features/folders/team_office.h"
#include "platform/runtime/domain_manager.h"
#include "platform/runtime/json_helper.h"
#include "platform/runtime/process.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/core_application.h"
#include "web/calls/page_call.h"

using PyraLiteUi::KDrelUtil;

namespace {

const QString kSource = QStringLiteral("narvbox_syncfolders");
// The page tells the person when the team-office application did not start, since nothing else would.
const QString kNotStarted = QStringLiteral("launcher not started");

std::map<std::string, std::string> shareExtras(const PageCall& call)
{
    std::map<std::string, std::string> extras{
        {"pageType", call.text("linkGroupId").isEmpty() ? "share" : "invite_member"}};
    if (!call.arguments().contains("extraParam"))
        return extras;
    KxWebViewJSContext extra;
    extra.parse(call.text("extraParam"));
    const QVariantMap given = KxWebViewJSApiHandler::parseContextArgs(extra);
    for (const char* key : {"source", "pageType", "connectName"}) {
        if (given.contains(key))
            extras[key] = given.value(key).toString().toStdString();
    }
    if (given.contains("isFile"))
        extras["isFile"] = std::string(1, given.value("isFile").toBool() ? '\1' : '\0');
    return extras;
}

} // namespace

void SyncFolderJsApi::doSyncFolderAction(KxWebViewJSContext& context)
{
    syncfolder::doSyncFolderAction(this, context);
}

void SyncFolderJsApi::addSyncLocalFolder(KxWebViewJSContext& context)
{
    if (!teamoffice::addSyncFolder(kSource))
        PageCall(this, context).answer(answers::errorResult(kNotStarted));
}

void SyncFolderJsApi::cancelFolderSync(KxWebViewJSContext& context)
{
    const auto call = PageCall::withArguments(this, context);
    if (call && !teamoffice::cancelFolderSync(call->text("localPath")))
        call->answer(answers::errorResult(kNotStarted));
}

void SyncFolderJsApi::modifyLocalSyncFolderPath(KxWebViewJSContext& context)
{
    if (const auto call = PageCall::withArguments(this, context))
        KCloudFileProxy::instance()->modifyLocalSyncFolderPath(call->text("fileId"), call->text("groupId"), {},
                                                               kSource);
}

void SyncFolderJsApi::syncCloudFolderToLocalPath(KxWebViewJSContext& context)
{
    if (const auto call = PageCall::withArguments(this, context))
        KCloudFileProxy::instance()->syncCloudFolderToLocalPath(call->text("fileId"), call->text("groupId"), {},
                                                                kSource);
}

void SyncFolderJsApi::removeCloudFolder(KxWebViewJSContext& context)
{
    if (const auto call = PageCall::withArguments(this, context))
        KCloudFileProxy::instance()->removeCloudFolder(call->text("fileId"), call->text("groupId"));
}

void SyncFolderJsApi::getFailureDetails(KxWebViewJSContext& context)
{
    if (const auto call = PageCall::withArguments(this, context)) {
        KCloudFileProxy::instance()->showFailureDetails();
        call->answer({{"callstatus", "success"}});
    }
}

void SyncFolderJsApi::openCloudDiskFolder(KxWebViewJSContext& context)
{
    if (const auto call = PageCall::withArguments(this, context)) {
        KCloudFileProxy::instance()->openCloudFolder(call->text("localPath"), call->text("fileId"));
        call->answer({{"callstatus", "success"}});
    }
}

void SyncFolderJsApi::openLocalFolder(KxWebViewJSContext& context)
{
    if (const auto call = PageCall::withArguments(this, context))
        qzr::ksafe::exploreTo(call->text("path"), false);
}

void SyncFolderJsApi::onInviteOthersSync(KxWebViewJSContext& context)
{
    if (!narvbox::cloudSvr())
        return;
    const auto call = PageCall::withArguments(this, context);
    if (!call)
        return;
    narv::drel::ShowFileShareDlgArg share;
    share.fileId = call->utf8("fileId");
    share.appName = call->utf8("appName");
    share.filePath = call->utf8("filePath");
    share.fileName = call->utf8("fileName");
    share.fileSize = std::max<qint64>(0, call->longNumber("fileSize"));
    share.lastModifyTime = std::max<qint64>(0, call->longNumber("lastModifyTime"));
    share.firstShowSetting = call->flag("firstShowSetting");
    share.groupId = call->utf8("groupId");
    share.extraParam = shareExtras(*call);
    typedRequest("showFileShareDlg", std::move(share)).send();
    narvbox::postUsageEvent("cloud_syncfoldershare_entrance_click", {{"source", "narvbox"}});
}

void SyncFolderJsApi::onCancelShareSyncFolder(KxWebViewJSContext& context)
{
    if (!narvbox::cloudSvr())
        return;
    if (const auto call = PageCall::withArguments(this, context)) {
        genericRequest("showCancelShareFolderDlg", {{"appName", call->text("appName")},
                                                    {"groupId", call->text("linkGroupId")},
                                                    {"folderId", call->text("fileId")}})
            .send();
    }
}

void SyncFolderJsApi::showSyncFolderDetailDlg(KxWebViewJSContext& context)
{
    const auto call = PageCall::withArguments(this, context);
    if (!call)
        return;
    NarvBoxCoreBase* core = NarvBoxCoreBase::instance();
    if (!core)
        return call->answer(answers::errorResult("NarvBoxCore is null"));
    core->showSyncFolderDetailPage(call->arguments());
}

void SyncFolderJsApi::showCompanyPrivilegeDlg(KxWebViewJSContext& context)
{
    const auto call = PageCall::withArguments(this, context);
    if (!call)
        return;
    NarvBoxCoreBase* core = NarvBoxCoreBase::instance();
    if (!core)
        return call->answer(answers::errorResult("NarvBoxCore is null"));
    const QJsonObject request{
        {"type", 1}, {"params", QJsonObject{{"comp_id", call->text("companyId")}, {"preset", call->text("preset")}}}};
    core->showCompanyPrivilegeDlg(QString::fromLatin1(JsonHelper::convertQJsonToString(request).toUtf8().toBase64()));
}

void SyncFolderJsApi::openPayment(KxWebViewJSContext& context)
{
    const auto call = PageCall::withArguments(this, context);
    if (!call)
        return;
    NarvBoxCloudSvr* service = narvbox::cloudSvr();
    if (narvbox::isSignedIn() && service)
        service->requestUpgradeVip(call->text("arg"), {});
    else
        KDrelUtil::instance()->login();
    call->answer({{"callstatus", "success"}});
}

void SyncFolderJsApi::jumpToLearnMore(KxWebViewJSContext& context)
{
    const KDomainMgr* domains = KCoreApplication::getDomainMgr();
    if (!domains)
        return;
    narvbox::NarvBoxHelper::openUrlInHostBrowser(domains->getDomainUrl("yunbiz")
                                                 + "/guide_article/sync_folder_pc?source=narvbox_syncfolders_v3");
    PageCall(this, context).answer({{"callstatus", "success"}});
}

void SyncFolderJsApi::innerOpenUrl(KxWebViewJSContext& context)
{
    const PageCall call(this, context);
    const QUrl url(call.text("url"), QUrl::TolerantMode);
    if (!url.isValid() || url.host().isEmpty())
        return;
    qzr::ksafe::KProcess::StartDetach(
        qzr::dirs::launchExePath(),
        {"/velarium", "plugin://pageBrowser?" + call.text("url").toUtf8().toBase64(), "/:showtofront"});
}
