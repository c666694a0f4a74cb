#include "features/folders/share/share_content_js_api.h"

#include "cloudclient/cloud_file_proxy.h"
#include "cloudclient/drel_util.h"
#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "core/helpers/cloud_module_settings.h"
#include "core/helpers/conversions.h"
#include "core/helpers/open_cloud.h"
#include "core/helpers/shell_pages.h"
#include "core/request.h"
#include "core/settings/narvbox_settings.h"
#include "core/settings/share.h"
#include "platform/runtime/json_helper.h"
#include "platform/web/container.h"

#include <QJsonArray>
#include <QJsonDocument>

using narvbox::NarvBoxHelper::toUtf8StdString;
using PyraLiteUi::KDrelUtil;

using narvbox::settings::enableCorpVipUpgrade;
using narvbox::settings::supportAccessRecordExtList;

namespace {

const char kDefaultSupportTypes[] =
    "ux,xls,xlt,xlsx,xlsm,xltx,xltm,csv,uxt,doc,docx,rtf,txt,xml,mhtml,mht,html,htm,uof,"
    "dot,narv,narvt,dotx,docm,dotm,ppt,pptx,pptm,ppsx,ppsm,pps,potx,potm,qvdt,qvd,pot,"
    "pdf,otl,motl";

/// What an unlimited number of visits is told as.
constexpr qint64 kUnlimitedVisits = 100000;

/// The page's answer for a call that was not carried out; it asks for no message.
QJsonObject errorStatus()
{
    return {{"callstatus", "error"}};
}

QJsonObject statusOf(bool ok)
{
    return ok ? answers::okResult() : errorStatus();
}

} // namespace

KShareContentJsApi::KShareContentJsApi(QWidget* parent, KxWebViewContainer* container)
    : KxWebViewAsynJSObject(parent, container)
{
    connect(KDrelUtil::instance(), &KDrelUtil::userLoginStatusChange, this,
            &KShareContentJsApi::onUserLoginStatusChange);
    if (NarvBoxCloudSvr* service = narvbox::cloudSvr())
        connect(service, &NarvBoxCloudSvr::vipInfoUpdated, this, &KShareContentJsApi::onUserVipInfoUpdate);
}

KShareContentJsApi::~KShareContentJsApi() = default;

void KShareContentJsApi::notifyRefreshOnShow()
{
    raiseEvent("KShare.Event.RefreshOnShow", "{}");
}

QStringList KShareContentJsApi::supportTypeList()
{
    static const QStringList types = [] {
        QString text = supportAccessRecordExtList.value();
        if (text.trimmed().isEmpty()) {
            text = kDefaultSupportTypes;
            if (NarvBoxSettings::isNarvScanFormatEnabled())
                text += ",narvsc";
        }
        // Only the ends are trimmed: a blank after a comma belongs to the next suffix, as the setting has it.
        return text.toLower().trimmed().split(',');
    }();
    return types;
}

bool KShareContentJsApi::isEnableCorpVipUpgrade()
{
    static const bool enabled = enableCorpVipUpgrade.value();
    return enabled;
}

void KShareContentJsApi::openFile(KxWebViewJSContext& context)
{
    const PageCall call(this, context);
    const QString fileId = call.text("fileId");
    const QString groupId = call.text("groupId");
    const QString fileName = call.text("fileName");
    const bool complete = !fileId.isEmpty() && !groupId.isEmpty() && !fileName.isEmpty();
    // A file that could not be handed to anything is no success.
    call.answer(statusOf(complete && narvbox::NarvBoxHelper::openCloudFile(fileName, fileId, groupId)));
}

void KShareContentJsApi::openFilePosition(KxWebViewJSContext& context)
{
    const PageCall call(this, context);
    const QString fileId = call.text("fileId");
    const QString groupId = call.text("groupId");
    if (fileId.isEmpty() || groupId.isEmpty())
        return call.answer(errorStatus());
    call.answer(answers::okResult());
    KCloudFileProxy::instance()->openCloudDisk(groupId, fileId);
}

void KShareContentJsApi::shareFile(KxWebViewJSContext& context)
{
    const PageCall call(this, context);
    narv::drel::ShowFileShareDlgArg share;
    share.fileId = call.utf8("fileId");
    share.fileName = toUtf8StdString(call.text("fileName"));
    share.appName = "narvbox";
    if (!narvbox::cloudSvr() || share.fileId.empty() || share.fileName.empty())
        return call.answer(errorStatus());
    const bool sent = !typedRequest("showFileShareDlg", std::move(share)).send().isEmpty();
    call.answer(statusOf(sent));
}

void KShareContentJsApi::cancelShareFile(KxWebViewJSContext& context)
{
    // A page that names no function for the answer waits for none.
    if (context.getValue("callback").toString().isEmpty()) {
        PageCall(this, context).answer({});
        return;
    }
    const std::optional<PageCall> call = PageCall::withCallback(this, context);
    if (!call)
        return;
    narv::drel::CancelFileShareArg cancel;
    cancel.userId = toUtf8StdString(KDrelUtil::instance()->getUserId());
    cancel.fileId = toUtf8StdString(call->text("fileId"));
    cancel.groupId = toUtf8StdString(call->text("groupId"));
    if (!narvbox::cloudSvr() || cancel.userId.empty() || cancel.fileId.empty() || cancel.groupId.empty())
        return call->answer(errorStatus());
    const int keptId = ++m_lastKeptId;
    m_keptCalls.emplace(keptId, *call);
    call->send(typedRequest<CancelFileShareResult>("cancelFileShare", std::move(cancel)),
               [this, keptId](const PageCall&, bool ok, const CancelFileShareResult& result) {
                   onCancelFileShare(keptId, ok, result);
               });
}

void KShareContentJsApi::onCancelFileShare(int keptId, bool ok, const CancelFileShareResult& result)
{
    // Gone when a sign-out has answered it.
    auto kept = m_keptCalls.extract(keptId);
    if (!kept)
        return;
    kept.mapped().answer(statusOf(succeeded(ok, result)));
}

void KShareContentJsApi::onUserLoginStatusChange(bool loggedIn)
{
    if (loggedIn)
        return;
    // Whatever the service says later is no longer for this page.
    for (const auto& [id, call] : std::exchange(m_keptCalls, {}))
        call.answer(answers::noLoginResult());
}

void KShareContentJsApi::multiPersonEdit(KxWebViewJSContext& context)
{
    const PageCall call(this, context);
    const QString fileId = call.text("fileId");
    if (fileId.isEmpty())
        return call.answer(errorStatus());
    const QString site = CloudModuleHlp::domainUrl("sarnex_api_spec");
    const QString address = site + "/p/" + narvbox::NarvBoxHelper::percentEncoded(fileId) + "?pcEnter=";
    call.answer(statusOf(!site.isEmpty() && narvbox::NarvBoxHelper::openCloudDocsPage(address)));
}

void KShareContentJsApi::upgradeVip(KxWebViewJSContext& context)
{
    const PageCall call(this, context);
    // In one pass, so that a value that holds a marker such as "%2" stays as it is.
    const QString address =
        QString("%1&position=%2&payconfig=%3&component=%4")
            .arg(call.text("csource"), call.text("position"), call.text("payconfig"), call.text("component"));
    // The service answers once its window is open. One that cannot open it, as without an online account, says so
    // itself, and the page hears that nothing opened.
    call.send(listRequest("showUpgradeVip", {address, {}}), [](const PageCall& call, bool ok, const KRpcResponse&) {
        call.answer(ok ? answers::okResult() : answers::errorResult("cloud service error"));
    });
}

void KShareContentJsApi::getSupportTypeList(KxWebViewJSContext& context)
{
    PageCall(this, context)
        .answer(answers::okResult({{"supportTypeList", QJsonArray::fromStringList(supportTypeList())}}));
}

void KShareContentJsApi::getEnableCorpVipUpgrade(KxWebViewJSContext& context)
{
    PageCall(this, context).answer(answers::okResult({{"enable", isEnableCorpVipUpgrade()}}));
}

void KShareContentJsApi::getShareVisitGt3Share(KxWebViewJSContext& context)
{
    qint64 visits = 0;
    const NarvBoxCloudSvr* service = narvbox::cloudSvr();
    if (service && service->enableCloudPrivilegeV2()) {
        const auto privileges = service->getPrivileges({"share_visit_gt3"});
        if (!privileges.isEmpty())
            visits = privileges.first() == -1 ? kUnlimitedVisits : privileges.first();
    }
    PageCall(this, context).answer({{"shareVisitGt3", visits}});
}

void KShareContentJsApi::getFileShareList(KxWebViewJSContext& context)
{
    const std::optional<PageCall> call = PageCall::accept(this, context, {.signedIn = true});
    if (!call)
        return;
    call->send(genericRequest("getFileShareList", {{"userID", KDrelUtil::instance()->getUserId()}}),
               [](const PageCall& call, bool ok, const DrelIpcResult& result) {
                   if (!succeeded(ok, result))
                       return call.answer(answers::ipcErrorResult(result.state));
                   const QJsonArray shares = QJsonDocument::fromJson(replyEntry(result, "data").toUtf8()).array();
                   call.answer(answers::okResult({{"shares", shares}}));
               });
}

void KShareContentJsApi::onUserVipInfoUpdate()
{
    if (const NarvBoxCloudSvr* service = narvbox::cloudSvr())
        raiseEvent("KShare.Event.VipInfoUpdate", answers::text({{"vipType", service->vipTypeName()}}));
}
